/*
 * Fills the panels of the scale, its settings and the cash register, and keeps them in step with
 * SerialDevices and its settings dataset. A button runs its command and then redraw(). Bytes typed
 * into a terminal view go to the devices, and received bytes come back to the terminal of the same
 * link. The settings fields work both ways: readFields() copies the current row into them, and
 * fieldEdited() writes the user's change into the row. The panels are built one by one, so
 * redraw() and readFields() must cope with widgets that do not exist yet.
 */
#include "checkout/screens/DevicePanels.h"

#include "checkout/SalesDesk.h"
#include "checkout/SerialDevices.h"
#include "devices/screens/TerminalView.h"
#include "core/Dataset.h"
#include "core/fb/Error.h"
#include "ui/screens/Navigator.h"
#include "ui/Prompter.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QToolButton>

namespace checkout {

namespace {

// Upper limit in bytes for what one received signal puts into a terminal. Of 10000 bytes arriving
// at once, the first 5904 are dropped and the last 4096 shown.
constexpr qsizetype kTerminalChunk = 4096;

// The cast is unchecked, so the panel must arrive with a QGridLayout already installed. The
// builders fill it from row 1 on and leave row 0 alone.
QGridLayout* gridOf(QFrame* panel)
{
    return static_cast<QGridLayout*>(panel->layout());
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setProperty("role", QStringLiteral("caption"));
    return l;
}

} // namespace

DevicePanels::DevicePanels(SalesDesk& desk, ui::Prompter& prompter, QWidget* screen)
    : QObject(screen), desk_(desk), devices_(desk.devices()), prompter_(prompter), screen_(screen)
{
    connect(&devices_, &SerialDevices::changed, this, &DevicePanels::redraw);
    connect(&devices_, &SerialDevices::received, this, [this](SerialDevices::Link link, const QByteArray& bytes) {
        // A terminal switched on takes what arrives also while its panel is
        // hidden; of a burst only the tail, so that it never holds the screen up.
        serial::TerminalView* t = terminal(link == SerialDevices::Link::Scale);
        // isVisibleTo() the parent asks only whether the terminal itself was hidden. isVisible()
        // would also be false whenever the panel around it is closed, and the bytes would be lost
        // to the view.
        if (t && t->isVisibleTo(t->parentWidget()))
            t->showReceived(bytes.size() > kTerminalChunk ? bytes.right(kTerminalChunk) : bytes);
    });
    // The state counts as well as the row, because readFields() decides from it whether the
    // "Kaydet" button may go away.
    core::Dataset& rows = devices_.settings();
    connect(&rows, &core::Dataset::currentChanged, this, &DevicePanels::readFields);
    connect(&rows, &core::Dataset::rowsReset, this, &DevicePanels::readFields);
    connect(&rows, &core::Dataset::stateChanged, this, &DevicePanels::readFields);
}

// Common behaviour of the command buttons: they take no focus, so a click leaves the keys where
// they were. The order in the handler matters: run() first, then redraw() to show its result, and
// the barcode field gets the focus last, after a dialog opened by run() has closed.
QPushButton* DevicePanels::button(QWidget* parent, const QString& text, bool backToBarcode, std::function<void()> run)
{
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(36);
    connect(b, &QPushButton::clicked, this, [this, run = std::move(run), backToBarcode] {
        run();
        redraw();
        if (backToBarcode)
            Q_EMIT focusBarcode();
    });
    return b;
}

QLabel* DevicePanels::lamp(QWidget* parent)
{
    auto* l = new QLabel(parent);
    // The side of 22 pixels goes with the 11-pixel radius in showLamp(), which makes the square
    // label a circle. Change both together.
    l->setFixedSize(22, 22);
    showLamp(l, false);
    return l;
}

void DevicePanels::showLamp(QLabel* lamp, bool on)
{
    lamp->setProperty("lit", on);
    lamp->setToolTip(on ? QStringLiteral("Port açık") : QStringLiteral("Port kapalı"));
    lamp->setStyleSheet(on ? QStringLiteral("background-color: #22c55e; border: 2px solid #14532d; border-radius: 11px;")
                           : QStringLiteral("background-color: #9ca3af; border: 2px solid #4b5563; border-radius: 11px;"));
}

void DevicePanels::buildScale(QFrame* panel)
{
    QGridLayout* g = gridOf(panel);
    auto* state = new QHBoxLayout;
    scaleLamp_ = lamp(panel);
    state->addWidget(scaleLamp_);
    state->addWidget(caption(QStringLiteral("Teraziport durumu"), panel));
    state->addSpacing(16);
    state->addWidget(caption(QStringLiteral("Bağlı Olan Terazi"), panel));
    scaleType_ = new QLabel(panel);
    scaleType_->setObjectName(QStringLiteral("scaleType"));
    scaleType_->setMinimumWidth(48);
    scaleType_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    state->addWidget(scaleType_);
    state->addStretch(1);
    g->addLayout(state, 1, 0, 1, 2);

    send_ = new QLineEdit(panel);
    send_->setObjectName(QStringLiteral("scaleText"));
    g->addWidget(send_, 2, 0);
    g->addWidget(button(panel, QStringLiteral("Edit  Gönder"), true, [this] { devices_.sendToScale(send_->text()); }),
                 2, 1);
    g->addWidget(button(panel, QStringLiteral("Teraziye Bağlan"), true, [this] { desk_.connectScale(); }), 3, 0);
    g->addWidget(button(panel, QStringLiteral("Teraziyle Bağlantıyı kes"), true, [this] { devices_.disconnectScale(); }),
                 3, 1);
    g->addWidget(button(panel, QStringLiteral("Terazi port ayarları"), true, [this] { portSettings(true); }), 4, 0);
    // scaleTerminal_ is created further down. That works because the handler reads the member when
    // clicked, not when it is connected. The new caption is not set here but by the redraw() that
    // button() runs afterwards.
    terminalSwitch_ = button(panel, QStringLiteral("Terazi ekranı aç"), true, [this] {
        devices_.openSettings();
        scaleTerminal_->setVisible(!scaleTerminal_->isVisibleTo(scaleTerminal_->parentWidget()));
        Q_EMIT sizeChanged();
    });
    g->addWidget(terminalSwitch_, 4, 1);
    g->addWidget(button(panel, QStringLiteral("Terazi ayarları kaydet"), false, [this] { desk_.scaleSettingsPanel(); }),
                 5, 0, 1, 2);
    scaleTerminal_ = new serial::TerminalView(panel);
    scaleTerminal_->setObjectName(QStringLiteral("scaleTerminal"));
    scaleTerminal_->setMinimumHeight(110);
    // Hidden explicitly, so the received handler skips this terminal until the switch button shows
    // it.
    scaleTerminal_->hide();
    connect(scaleTerminal_, &serial::TerminalView::typed, this,
            [this](const QByteArray& b) { devices_.typed(SerialDevices::Link::Scale, b); });
    g->addWidget(scaleTerminal_, 6, 0, 1, 2);
    redraw();
}

void DevicePanels::buildSettings(QFrame* panel)
{
    QGridLayout* g = gridOf(panel);
    // Two fields to a row, so that the panel fits beside the receipt.
    auto* form = new QGridLayout;
    form->setVerticalSpacing(4);
    form->setHorizontalSpacing(6);
    int at = 0;
    // Places the next label and field, with two pairs to a grid row: labels in columns 0 and 2,
    // fields in 1 and 3. The scale type is the fourth pair (at = 3) and lands in row 1, columns 2
    // and 3; "Gönder" (at = 4) starts row 2.
    auto addRow = [&](const QString& label, QWidget* field) {
        form->addWidget(caption(label, panel), at / 2, (at % 2) * 2);
        form->addWidget(field, at / 2, (at % 2) * 2 + 1);
        ++at;
    };
    // The column names do not tell what a field is for: KASIYER is captioned "Baudrate" here and
    // TOPTANCI "comport no". The name also serves as the object name and as the key for
    // settingsField().
    const struct {
        const char* column;
        const char* label;
    } columns[] = {{"ADI", "Adı"}, {"KASIYER", "Baudrate"}, {"TOPTANCI", "comport no"}, {"BARKODNO", "Gönder"}};
    for (const auto& c : columns) {
        const QString column = QString::fromLatin1(c.column);
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(column);
        // textEdited fires for the user's typing but not for setText(), so values written by
        // readFields() do not come back as edits.
        connect(edit, &QLineEdit::textEdited, this, [this, column](const QString& t) { fieldEdited(column, t); });
        fields_.append({column, edit});
        addRow(QString::fromUtf8(c.label), edit);
        if (column == u"TOPTANCI") {
            type_ = new QComboBox(panel);
            type_->setObjectName(QStringLiteral("GRUBU"));
            type_->addItems({QStringLiteral("TEM"), QStringLiteral("CAS")});
            // activated likewise reports only a choice made by the user, not setCurrentIndex().
            connect(type_, &QComboBox::activated, this,
                    [this](int i) { fieldEdited(QStringLiteral("GRUBU"), type_->itemText(i)); });
            addRow(QStringLiteral("Bağlı Olan Terazi"), type_);
        }
    }
    g->addLayout(form, 1, 0, 1, 2);

    // The record navigator: moving, and the row's insert, delete, edit, post, cancel.
    core::Dataset& rows = devices_.settings();
    auto* nav = new QHBoxLayout;
    nav->setSpacing(2);
    nav->addWidget(new ui::Navigator(rows, prompter_, ui::Navigator::All, panel));
    // Adds one record command. The settings are opened before run(), since the commands work on
    // the dataset directly. A database error is caught here and shown as a message, because an
    // exception must not travel out through Qt's event handling; redraw() follows in either case.
    auto act = [&](const QString& glyph, const QString& hint, std::function<void()> run) {
        auto* b = new QToolButton(panel);
        b->setText(glyph);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(30, 30);
        connect(b, &QToolButton::clicked, this, [this, run = std::move(run)] {
            devices_.openSettings();
            try {
                run();
            } catch (const fb::Error& e) {
                prompter_.message(e.message(), {}, ui::Icon::Error);
            }
            redraw();
        });
        nav->addWidget(b);
    };
    // rows is a reference, so capturing it by reference binds the dataset itself and stays valid
    // after this method returns. The dataset has to outlive the buttons.
    act(QStringLiteral("+"), QStringLiteral("Yeni kayıt"), [&rows] { rows.append(); });
    // The emptiness test comes first, so the question is not asked when there is no row to delete.
    act(QStringLiteral("−"), QStringLiteral("Kaydı sil"), [this, &rows] {
        if (!rows.isEmpty() && prompter_.question(QStringLiteral("Kayıt silinsin mi?"), QStringLiteral("Terazi ayarları")))
            rows.remove();
    });
    act(QStringLiteral("✎"), QStringLiteral("Düzenle"), [this] { devices_.editSettings(); });
    // In Browse state there is nothing to post, and the click does nothing. The cancel command
    // below keeps the same rule.
    act(QStringLiteral("✓"), QStringLiteral("Onayla"), [&rows] {
        if (rows.state() != core::Dataset::State::Browse)
            rows.post();
    });
    act(QStringLiteral("✗"), QStringLiteral("Vazgeç"), [&rows] {
        if (rows.state() != core::Dataset::State::Browse)
            rows.cancel();
    });
    nav->addSpacing(8);

    // The commands on the navigator's row.
    nav->addWidget(button(panel, QStringLiteral("Düzenle "), false, [this] {
        // Starts the edit, then reveals "Kaydet", which stays hidden otherwise. save_ is created
        // after this button, so the handler has to read the member at click time.
        devices_.editSettings();
        save_->show();
        if (QLineEdit* baud = settingsField(QStringLiteral("KASIYER")))
            baud->setFocus(Qt::OtherFocusReason);
    }));
    save_ = button(panel, QStringLiteral("Kaydet"), false, [this] { devices_.saveSettings(); });
    save_->hide();
    nav->addWidget(save_);
    nav->addWidget(button(panel, QStringLiteral("Değer Gönder"), false, [this] { devices_.startRequests(); }));
    nav->addWidget(button(panel, QStringLiteral("Değer Gönderme"), false, [this] { devices_.stopRequests(); }));
    nav->addStretch(1);
    g->addLayout(nav, 2, 0, 1, 2);
    // Fills the fields from the current row if the dataset is already open; otherwise they start
    // empty.
    readFields();
}

void DevicePanels::buildRegister(QFrame* panel)
{
    QGridLayout* g = gridOf(panel);
    auto* state = new QHBoxLayout;
    registerLamp_ = lamp(panel);
    state->addWidget(registerLamp_);
    state->addWidget(caption(QStringLiteral("PORT DURUMU"), panel));
    state->addStretch(1);
    g->addLayout(state, 1, 0, 1, 3);
    // Unlike the scale's terminal, this one is not hidden when built, so it takes received bytes
    // from the start, even while its panel is closed.
    registerTerminal_ = new serial::TerminalView(panel);
    registerTerminal_->setObjectName(QStringLiteral("registerTerminal"));
    registerTerminal_->setMinimumHeight(90);
    connect(registerTerminal_, &serial::TerminalView::typed, this,
            [this](const QByteArray& b) { devices_.typed(SerialDevices::Link::Register, b); });
    g->addWidget(registerTerminal_, 2, 0, 1, 3);
    g->addWidget(button(panel, QStringLiteral("PORT AÇ"), true, [this] { devices_.openRegister(); }), 3, 0);
    g->addWidget(button(panel, QStringLiteral("PORT KAPAT"), true, [this] { devices_.closeRegister(); }), 3, 1);
    g->addWidget(button(panel, QStringLiteral("AYARLAR"), true, [this] { portSettings(false); }), 3, 2);
    redraw();
}

// Each widget is tested for null because this runs at the end of buildScale() and on every change
// of the devices, when other panels may not be built. The switch caption names the action a click
// would take, so a shown terminal reads "kapat".
void DevicePanels::redraw()
{
    if (scaleLamp_)
        showLamp(scaleLamp_, devices_.lamp(SerialDevices::Link::Scale));
    if (registerLamp_)
        showLamp(registerLamp_, devices_.lamp(SerialDevices::Link::Register));
    if (scaleType_)
        scaleType_->setText(devices_.scaleType());
    if (terminalSwitch_ && scaleTerminal_)
        terminalSwitch_->setText(scaleTerminal_->isVisibleTo(scaleTerminal_->parentWidget())
                                     ? QStringLiteral("Terazi ekranı kapat")
                                     : QStringLiteral("Terazi ekranı aç"));
}

// Returns null for an unknown column and before buildSettings() has run. GRUBU gives null too: it
// is a combo box, kept outside fields_ and reached through scaleTypeField().
QLineEdit* DevicePanels::settingsField(const QString& column) const
{
    for (const auto& [name, edit] : fields_)
        if (name == column)
            return edit;
    return nullptr;
}

// The fields show the current settings row as it stands (also while edited).
void DevicePanels::readFields()
{
    // While this is set, fieldEdited() returns at once, so filling the widgets cannot change the
    // row.
    reading_ = true;
    const core::Dataset& rows = devices_.settings();
    const bool open = rows.isOpen();
    for (const auto& [column, edit] : fields_) {
        const QString text = open ? rows.text(column) : QString();
        // Writing equal text would still move the cursor to the end, so unchanged fields are left
        // alone.
        if (edit->text() != text)
            edit->setText(text);
    }
    if (type_) {
        const QString group = open ? rows.text(QStringLiteral("GRUBU")) : QString();
        const int i = type_->findText(group);
        type_->setCurrentIndex(i); // -1: a type that is neither shows empty
    }
    // "Kaydet" goes away only when nothing is left to save: the row is back in Browse state and no
    // updates are pending. A row that is posted but still pending keeps the button.
    if (save_ && open && rows.state() == core::Dataset::State::Browse && !rows.hasPendingUpdates())
        save_->hide();
    reading_ = false;
    redraw();
}

// Typing into a field edits the current row (a new one when there is none).
void DevicePanels::fieldEdited(const QString& column, const QString& text)
{
    if (reading_)
        return;
    core::Dataset& rows = devices_.settings();
    // Opening may leave the dataset closed, so isOpen() is asked afterwards and the change is
    // dropped if there is no dataset to write to.
    devices_.openSettings();
    if (!rows.isOpen())
        return;
    // Only the first change in Browse state starts an edit. Later ones find the row already being
    // edited or inserted and go straight to setValue().
    if (rows.state() == core::Dataset::State::Browse)
        devices_.editSettings();
    rows.setValue(column, text);
}

void DevicePanels::portSettings(bool scale)
{
    // The scale's settings are opened before its port is asked for; the register needs no such
    // step.
    if (scale)
        devices_.openSettings();
    serial::SerialPort& port = devices_.port(scale ? SerialDevices::Link::Scale : SerialDevices::Link::Register);
    // The dialog works on a copy, so cancelling leaves the port as it was.
    serial::PortSettings s = port.settings();
    if (askPortSettings(screen_, s))
        port.setSettings(s); // for this run; the scale's name and baud rate come from its row at connecting
}

// Changes settings only after "Tamam": the widgets are read back below the exec() test, so on
// cancel the caller's value stays untouched.
bool DevicePanels::askPortSettings(QWidget* parent, serial::PortSettings& settings)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Seri port ayarları"));
    auto* form = new QFormLayout(&dialog);

    auto* name = new QComboBox(&dialog);
    name->setEditable(true);
    // The visible text may carry a description, while the item data holds the bare location. An
    // entry reading "/dev/ttyUSB0 — Adapter" has "/dev/ttyUSB0" as its data.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        name->addItem(info.description().isEmpty() ? info.systemLocation()
                                                   : info.systemLocation() + QStringLiteral(" — ") + info.description(),
                      info.systemLocation());
    // Set as free text, so a configured port that is not present at the moment still shows and can
    // be kept.
    name->setEditText(settings.name);
    form->addRow(QStringLiteral("Port"), name);

    auto* baud = new QComboBox(&dialog);
    for (qint32 b : {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000})
        baud->addItem(QString::number(b), b);
    baud->setCurrentIndex(baud->findData(settings.baud));
    form->addRow(QStringLiteral("Baud"), baud);

    auto* bits = new QComboBox(&dialog);
    for (int b : {5, 6, 7, 8})
        bits->addItem(QString::number(b), b);
    bits->setCurrentIndex(bits->findData(settings.dataBits));
    form->addRow(QStringLiteral("Veri bitleri"), bits);

    auto* stop = new QComboBox(&dialog);
    stop->addItem(QStringLiteral("1"), 1);
    stop->addItem(QStringLiteral("2"), 2);
    stop->setCurrentIndex(stop->findData(settings.stopBits));
    form->addRow(QStringLiteral("Dur bitleri"), stop);

    auto* parity = new QComboBox(&dialog);
    // The index is cast to and from PortSettings::Parity, so the captions must stay in the order
    // of the enum's values. The flow control box below depends on its enum in the same way.
    parity->addItems({QStringLiteral("Yok"), QStringLiteral("Çift"), QStringLiteral("Tek"), QStringLiteral("İşaret"),
                      QStringLiteral("Boşluk")});
    parity->setCurrentIndex(int(settings.parity));
    form->addRow(QStringLiteral("Eşlik"), parity);

    auto* flow = new QComboBox(&dialog);
    flow->addItems({QStringLiteral("Yok"), QStringLiteral("Donanım (RTS/CTS)"), QStringLiteral("Yazılım (XON/XOFF)")});
    flow->setCurrentIndex(int(settings.flow));
    form->addRow(QStringLiteral("Akış denetimi"), flow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Text that matches an entry yields that entry's location. Anything else counts as a port name
    // typed by hand and is taken trimmed.
    const int picked = name->findText(name->currentText());
    settings.name = picked >= 0 ? name->itemData(picked).toString() : name->currentText().trimmed();
    settings.baud = baud->currentData().toInt();
    settings.dataBits = bits->currentData().toInt();
    settings.stopBits = stop->currentData().toInt();
    settings.parity = serial::PortSettings::Parity(parity->currentIndex());
    settings.flow = serial::PortSettings::Flow(flow->currentIndex());
    return true;
}

} // namespace checkout
