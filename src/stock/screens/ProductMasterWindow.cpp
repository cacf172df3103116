/*
 * Edits one product through a form and gives access to the stock commands around it. The desk
 * holds the entry: user edits go to it through setField(), and its changed signal makes redraw()
 * copy the entry back into the widgets with their signals blocked. Leaving a field is an event of
 * its own, caught in eventFilter() and passed on through left(), because the desk acts on it. When
 * the desk itself moves the focus, focusTo() raises leaving_ so that this does not count as the
 * user leaving. The group editor and its desk are made on first use and kept until the window is
 * destroyed.
 */
#include "stock/screens/ProductMasterWindow.h"

#include "stock/screens/GroupWindow.h"
#include "ui/screens/FieldChain.h"
#include "ui/screens/Look.h"
#include "stock/screens/PictureButton.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include "core/fb/Error.h"
#include "ui/Prompter.h"
#include <QVBoxLayout>

namespace stock {

namespace {

using Field = ProductMasterDesk::Field;

// Describes one line of the form; build() makes the label and the widget from it.
struct FieldRow {
    Field field;
    // Read as UTF-8, so Turkish letters are fine here.
    const char* label;
    // The widget's object name, read as Latin-1, so it keeps to plain letters.
    const char* name;
    int width; // characters; 0: a pick list
    // Limits typing in a line edit to digits. Pick lists do not read it; the Vat list gets its own
    // validator in build().
    bool digits;
};

// The order here is both the order on screen and the order in which Enter walks the fields.
// redraw() asks for the widget of each field it names, so a row removed here must be removed there
// as well.
const FieldRow kRows[] = {
    {Field::Barcode, "ÜRÜN BARKODU", "urunBarkodu", 20, false},
    {Field::Name, "ÜRÜN ADI", "urunAdi", 30, false},
    {Field::BuyPrice, "ALIŞ FİYATI", "alisFiyati", 20, false},
    {Field::SalePrice1, "SATIŞ FİYATI 1", "satisFiyati1", 20, false},
    {Field::SalePrice2, "SATIŞ FİYATI 2", "satisFiyati2", 20, false},
    {Field::Kind, "SATIŞ TÜRÜ", "satisTuru", 0, false},
    {Field::MinStock, "MİNİMUM STOK", "minimumStok", 12, true},
    {Field::MaxStock, "MAKSİMUM STOK", "maksimumStok", 12, true},
    {Field::CaseQuantity, "KOLİDE ADETGRAM", "kolideAdetGram", 12, true},
    {Field::Stock, "STOK MEVCUT", "stokMevcut", 12, true},
    {Field::Vat, "KDV", "kdv", 0, true},
    {Field::Group, "Stok Grubu", "stokGrubu", 0, false},
};

// Writes only a differing text, which keeps the cursor in place while the user types. Anything
// that is not a line edit is taken to be a combo box, so no other kind of widget may be put in the
// form. In a fixed pick list an unknown text selects the first entry: findText() gives -1, max()
// makes it 0, and entry 0 is the blank one.
void setTextOf(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != text)
            e->setText(text);
        return;
    }
    auto* c = static_cast<QComboBox*>(w);
    if (c->currentText() == text)
        return;
    if (c->isEditable())
        c->setEditText(text);
    else
        c->setCurrentIndex(std::max(0, c->findText(text)));
}

QPushButton* command(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    b->setMinimumHeight(34);
    return b;
}

} // namespace

ProductMasterWindow::ProductMasterWindow(ProductMasterDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent, GivesBack::OnClose)
    , desk_(desk)
    , prompter_(desk.prompter())
{
    setWindowTitle(QStringLiteral("Yeni ürün girişi ve  ürünlerde degişiklik yapmak için (Yeni Ürün Girişi ve "
                                  "Düzenleme)tuşunu kullanın"));
    setWindowModality(Qt::ApplicationModal);
    build();
    // Connected after build(), because redraw() and focusTo() use the widgets made there.
    connect(&desk_, &ProductMasterDesk::changed, this, &ProductMasterWindow::redraw);
    connect(&desk_, &ProductMasterDesk::focusRequested, this, &ProductMasterWindow::focusTo);
}

ProductMasterWindow::~ProductMasterWindow()
{
    // The editor is a child of this window, so without this it would be deleted in the QWidget
    // destructor, when the members, its desk among them, are already gone. If it was never opened
    // the pointer is null and nothing happens.
    delete groupEditor_; // before the desk it works on
}

void ProductMasterWindow::build()
{
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(16);

    // The product's fields, with the navigator above them.
    auto* left = new QVBoxLayout;
    auto* nav = new QHBoxLayout;
    // Each entry gives a button its caption, object name, key and desk method, so a new move needs
    // only a new entry.
    const QList<std::tuple<QString, const char*, QKeySequence, void (ProductMasterDesk::*)()>> moves = {
        {QStringLiteral("|◀"), "ilk", QKeySequence(Qt::CTRL | Qt::Key_PageUp), &ProductMasterDesk::first},
        {QStringLiteral("◀"), "onceki", QKeySequence(Qt::Key_PageUp), &ProductMasterDesk::prior},
        {QStringLiteral("▶"), "sonraki", QKeySequence(Qt::Key_PageDown), &ProductMasterDesk::next},
        {QStringLiteral("▶|"), "son", QKeySequence(Qt::CTRL | Qt::Key_PageDown), &ProductMasterDesk::last},
        {QStringLiteral("✕"), "vazgec", QKeySequence(Qt::CTRL | Qt::Key_Z), &ProductMasterDesk::discard},
    };
    for (const auto& [caption, name, key, act] : moves) {
        auto* b = command(caption, name, this);
        // Without focus of its own the button leaves the cursor in the current field, so a move
        // between records causes no FocusOut and no call to left().
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(key.toString(QKeySequence::NativeText));
        b->setMaximumWidth(56);
        connect(b, &QPushButton::clicked, &desk_, act);
        // The key clicks the button instead of calling the desk, so both ways share one connection
        // and a disabled button blocks its key too.
        connect(new QShortcut(key, this), &QShortcut::activated, b, &QPushButton::click);
        nav->addWidget(b);
    }
    nav->addStretch();
    left->addLayout(nav);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(6);
    int row = 0;
    QList<QWidget*> chain;
    for (const FieldRow& r : kRows) {
        QWidget* w = nullptr;
        if (r.width > 0) {
            auto* e = new QLineEdit(frame);
            e->setMaxLength(r.width);
            // The pattern accepts digits and an empty field. It binds typing only: a value such as
            // -5 set by redraw() is still shown.
            if (r.digits)
                e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            connect(e, &QLineEdit::textEdited, this, [this, f = r.field](const QString& t) { desk_.setField(f, t); });
            w = e;
        } else {
            auto* c = new QComboBox(frame);
            if (r.field == Field::Kind) {
                // The blank first entry stands for no choice and is where setTextOf() ends up for
                // an unknown text. The group list gets its entries in readGroups(), not here.
                c->addItems(QStringList{QString()} + ProductMasterDesk::kinds());
            } else if (r.field == Field::Vat) {
                c->setEditable(true);
                c->addItems(ProductMasterDesk::vatRates());
                c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c));
                // Connected after the rates are added, because filling an empty list selects its
                // first entry and would report that as an edit. Unlike textEdited, this signal
                // also follows changes made by the program, so redraw() has to block it.
                connect(c, &QComboBox::editTextChanged, this, [this](const QString& t) { desk_.setField(Field::Vat, t); });
            }
            // Sent only when the user picks an entry, not when the program selects one.
            connect(c, &QComboBox::textActivated, this, [this, f = r.field](const QString& t) { desk_.setField(f, t); });
            w = c;
        }
        w->setObjectName(QString::fromLatin1(r.name));
        w->setMinimumWidth(300);
        // Lets eventFilter() see the field lose the focus.
        w->installEventFilter(this);
        // The key is the field's number; eventFilter() turns it back into a Field when it finds
        // the widget.
        fields_.insert(int(r.field), w);
        auto* label = new QLabel(QString::fromUtf8(r.label), frame);
        label->setBuddy(w);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1);
        ++row;
        // The Enter chain begins at the name; Enter in the barcode field is not handled by it.
        if (r.field != Field::Barcode)
            chain << w;
    }
    lastEntry_ = new QLabel(frame);
    lastEntry_->setObjectName(QStringLiteral("sonGirisTarihi"));
    number_ = new QLabel(frame);
    number_->setObjectName(QStringLiteral("stokNo"));
    grid->addWidget(new QLabel(QStringLiteral("Son Giriş Tarihi"), frame), row, 0);
    grid->addWidget(lastEntry_, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stok No"), frame), row, 0);
    grid->addWidget(number_, row++, 1);
    left->addWidget(frame);
    auto* hints = new QLabel(QStringLiteral(
        "Ürün girişi işleminde mutlaka enter tuşu ile stok grubuna kadar gidip enter tuşu ile cıkış yapın !!!!!\n"
        "Kayıtlı ürünlerde degişiklik yaptıktan sonra aktif olan kaydet tuşuyla kaydı bitirebilirsiniz\n"
        "satış türü terazi ile tartılıp satılan ürünler için kilo diger ürünler için adettir enter tuşuyla "
        "ilerleyeblirsiniz "), this);
    hints->setWordWrap(true);
    hints->setStyleSheet(QStringLiteral("color: #a01818;"));
    left->addWidget(hints);
    left->addStretch();
    root->addLayout(left, 3);

    auto* chainer = new ui::FieldChain(this);
    chainer->setFields(chain);
    // Enter in "Stok Grubu" leaves it: the product is stored.
    connect(chainer, &ui::FieldChain::lastFieldEntered, this, [this] { open_->setFocus(Qt::TabFocusReason); });

    // The commands.
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Stogunuzda kayıtlı ürün sayısı"), this));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("urunSayisi"));
    countRow->addWidget(count_);
    countRow->addStretch();
    right->addLayout(countRow);
    open_ = command(QStringLiteral("Yeni Ürün &Girisi ve ürün Düzenleme"), "yeniUrun", this);
    save_ = command(QStringLiteral("&Kaydet"), "kaydet", this);
    auto* remove = command(QStringLiteral("Ürünü &Sil"), "urunuSil", this);
    auto* reset = command(QStringLiteral("Stok &mev sıfırla"), "stokMevSifirla", this);
    auto* negative = command(QStringLiteral("&Eksi stokları sıfırla Alış fiyatı satış fiyatından yüksek ürünleri bul"),
                             "eksiStoklar", this);
    auto* value = command(QStringLiteral("Stok &degerini hesapla"), "stokDegeri", this);
    auto* wipe = command(QStringLiteral("Stok komple sil"), "stokKompleSil", this);
    quickKey_ = command(QStringLiteral("&Resimli tuşlara ürün gir Resim Gir"), "resimliTuslar", this);
    groups_ = command(QStringLiteral("Gr&up Gir"), "grupGir", this);
    auto* list = command(QStringLiteral("Stok &Listesi"), "stokListesi", this);
    auto* lists = command(QStringLiteral("Stok İ&ncele"), "stokIncele", this);
    auto* count = command(QStringLiteral("Stok Sa&yımı"), "stokSayimi", this);
    auto* prices = command(QStringLiteral("Fiyat Listesi &Aktar"), "fiyatListesi", this);
    close_ = command(QStringLiteral("Ka&pat"), "kapat", this);

    // The pictures repeat four commands; the Kaydet picture shows with "Kaydet".
    auto* pictures = new QHBoxLayout;
    auto picture = [&](const char* name, const QString& glyph, const QColor& colour, QPushButton* repeats) {
        // The tool tip is the command's caption without its key marker, so "&Kaydet" becomes
        // "Kaydet". The size of 44 replaces the default of 36.
        QToolButton* p = pictureButton(this, QString::fromLatin1(name), glyph, colour, repeats->text().remove(u'&'), 44);
        // The click goes through the command itself, so a picture does nothing while its command
        // is disabled.
        connect(p, &QToolButton::clicked, repeats, &QPushButton::click);
        pictures->addWidget(p);
        return p;
    };
    picture("yeniUrunResim", QStringLiteral("+"), QColor(0x1f, 0x6f, 0x3a), open_);
    picture("resimliTuslarResim", QStringLiteral("▦"), QColor(0x12, 0x3a, 0x63), quickKey_);
    picture("eksiStoklarResim", QStringLiteral("−"), QColor(0xb3, 0x6b, 0x00), negative);
    savePicture_ = picture("kaydetResim", QStringLiteral("✓"), QColor(0x1f, 0x6f, 0x3a), save_);
    QSizePolicy keep = savePicture_->sizePolicy();
    // The hidden picture keeps its space, so the row does not jump when redraw() shows or hides
    // it.
    keep.setRetainSizeWhenHidden(true);
    savePicture_->setSizePolicy(keep);
    pictures->addStretch();
    right->addLayout(pictures);
    // The wipe and close buttons are missing here on purpose; they are placed further down.
    for (QPushButton* b : {open_, save_, remove, reset, negative, value, quickKey_, groups_, list, lists, count, prices})
        right->addWidget(b);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("STOGUNUZUN TOPLAM DEGERİ"), this));
    value_ = new QLabel(this);
    value_->setObjectName(QStringLiteral("stokDegeriSonuc"));
    value_->setMinimumWidth(120);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value_->setFrameShape(QFrame::StyledPanel);
    valueRow->addWidget(value_);
    right->addLayout(valueRow);
    // Deleting every product stands apart, below a line, and looks it.
    right->addSpacing(24);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    right->addWidget(line);
    ui::markDangerous(wipe);
    right->addWidget(wipe);
    right->addStretch();
    right->addWidget(close_);
    // Tab follows the order of creation by default, and the wipe button was created before the
    // quick key button, so it would otherwise come up in the middle of the commands.
    QWidget::setTabOrder(prices, wipe); // Tab meets it last, as the eye does
    QWidget::setTabOrder(wipe, close_);
    root->addLayout(right, 2);

    connect(open_, &QPushButton::clicked, &desk_, &ProductMasterDesk::openProduct);
    connect(save_, &QPushButton::clicked, &desk_, &ProductMasterDesk::save);
    connect(remove, &QPushButton::clicked, &desk_, &ProductMasterDesk::removeProduct);
    connect(reset, &QPushButton::clicked, &desk_, &ProductMasterDesk::resetStocks);
    connect(negative, &QPushButton::clicked, &desk_, &ProductMasterDesk::resetNegativeStocks);
    connect(value, &QPushButton::clicked, &desk_, &ProductMasterDesk::computeStockValue);
    connect(wipe, &QPushButton::clicked, &desk_, &ProductMasterDesk::deleteAll);
    connect(quickKey_, &QPushButton::clicked, &desk_, &ProductMasterDesk::quickKey);
    connect(list, &QPushButton::clicked, &desk_, &ProductMasterDesk::stockList);
    connect(lists, &QPushButton::clicked, &desk_, &ProductMasterDesk::productLists);
    connect(count, &QPushButton::clicked, &desk_, &ProductMasterDesk::stocktake);
    connect(prices, &QPushButton::clicked, &desk_, &ProductMasterDesk::priceLists);
    connect(groups_, &QPushButton::clicked, this, [this] {
        // Made once and only shown again afterwards, so the connection to readGroups() exists once
        // too. The desk is created first because the editor keeps a reference to it.
        if (!groupEditor_) {
            groupDesk_ = std::make_unique<GroupDesk>(desk_.connection(), prompter_);
            groupEditor_ = new GroupWindow(*groupDesk_, this);
            groupEditor_->setWindowModality(Qt::ApplicationModal);
            // Back from the editor: the pick list as the groups are now.
            connect(groupEditor_, &GroupWindow::keyboardReturned, this, &ProductMasterWindow::readGroups);
        }
        groupEditor_->show();
        groupEditor_->raise();
        groupEditor_->activateWindow();
    });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(1200, 700);
}

// Fills the group list anew and keeps the shown group selected if it still exists. A group that is
// gone, or a read that failed, leaves the field blank.
void ProductMasterWindow::readGroups()
{
    auto* c = static_cast<QComboBox*>(field(Field::Group));
    const QString shown = c->currentText();
    // Refilling changes the current entry several times, and none of these steps may look like a
    // choice by the user.
    QSignalBlocker quiet(c);
    c->clear();
    // The list is already empty when the names are read, so after an error the user gets the
    // message and an empty list, not outdated names.
    try {
        c->addItems(QStringList{QString()} + desk_.groupNames());
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
    }
    c->setCurrentIndex(std::max(0, c->findText(shown)));
}

// Copies the whole entry on every change instead of tracking which field changed; setTextOf()
// skips the fields that already match.
void ProductMasterWindow::redraw()
{
    const ProductMasterDesk::Entry& e = desk_.entry();
    const QList<std::pair<Field, const QString*>> texts = {
        {Field::Barcode, &e.barcode},   {Field::Name, &e.name},         {Field::BuyPrice, &e.buyPrice},
        {Field::SalePrice1, &e.salePrice1}, {Field::SalePrice2, &e.salePrice2}, {Field::Kind, &e.kind},
        {Field::MinStock, &e.minStock}, {Field::MaxStock, &e.maxStock}, {Field::CaseQuantity, &e.caseQuantity},
        {Field::Stock, &e.stock},       {Field::Vat, &e.vat},           {Field::Group, &e.group},
    };
    for (const auto& [f, text] : texts) {
        QWidget* w = field(f);
        // Without this the Vat list would report the new text through editTextChanged, and the
        // desk would take it for an edit while it is still being displayed.
        QSignalBlocker quiet(w);
        setTextOf(w, *text);
    }
    lastEntry_->setText(e.lastEntry);
    // An id of 0 means there is no number to show, so the label stays empty.
    number_->setText(e.id ? QString::number(e.id) : QString());
    value_->setText(desk_.stockValueText());
    save_->setVisible(desk_.saveVisible());
    // The picture follows the same condition as its command, so the two appear and disappear
    // together.
    savePicture_->setVisible(desk_.saveVisible());
    groups_->setVisible(desk_.groupVisible());
}

void ProductMasterWindow::focusTo(ProductMasterDesk::Focus where, ProductMasterDesk::Field f)
{
    // setFocus() delivers FocusOut before it returns, so the flag is seen by eventFilter() during
    // the call.
    leaving_ = true; // a move the desk asked for is no field left by the user
    switch (where) {
    case ProductMasterDesk::Focus::OpenCommand: open_->setFocus(Qt::OtherFocusReason); break;
    case ProductMasterDesk::Focus::QuickKeyCommand: quickKey_->setFocus(Qt::OtherFocusReason); break;
    case ProductMasterDesk::Focus::Close: close_->setFocus(Qt::OtherFocusReason); break;
    case ProductMasterDesk::Focus::Field:
        field(f)->setFocus(Qt::OtherFocusReason);
        // The list opens at once, so the kind can be picked without another key press.
        if (f == Field::Kind)
            static_cast<QComboBox*>(field(f))->showPopup();
        break;
    }
    // Must be reached on every path, since fields left while the flag stays up would no longer be
    // reported to the desk.
    leaving_ = false;
}

// The group is the last field of the form and has its own call in the desk; the others only say
// which field was left.
void ProductMasterWindow::left(ProductMasterDesk::Field f)
{
    if (f == Field::Group)
        desk_.groupLeft();
    else
        desk_.fieldLeft(f);
}

void ProductMasterWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The groups are read before the desk starts, because a redraw that looks for a group in an
    // empty list would show it as blank.
    readGroups();
    desk_.start();
    // A failed count is reported but does not stop the window from opening; the label keeps its
    // earlier text.
    try {
        count_->setText(QString::number(desk_.productCount()));
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
    }
    // Draws the entry even if start() sent no changed signal.
    redraw();
}

void ProductMasterWindow::closed()
{
    desk_.closing();
}

bool ProductMasterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Turns the loss of focus into a call of left(). Tab from the name to the buying price, for
    // example, arrives with the tab reason, finds the widget under Field::Name and ends in
    // fieldLeft(Field::Name).
    if (event->type() == QEvent::FocusOut && !leaving_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows, or opening a combo box's own list, takes the focus away without the
        // user being done with the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
                if (it.value() == watched) {
                    const Field f = Field(it.key());
                    // Queued so that the desk acts once the focus change is finished and can then
                    // move the focus itself or show a message. Tied to this window, the call is
                    // dropped if the window is destroyed first.
                    QMetaObject::invokeMethod(this, [this, f] { left(f); }, Qt::QueuedConnection);
                    break;
                }
        }
    }
    // The event is only observed; passing it on lets the field do its own handling of the lost
    // focus.
    return QWidget::eventFilter(watched, event);
}

} // namespace stock
