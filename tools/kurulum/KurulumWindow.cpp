/*
 * Builds the form for the server, the till and the nightly backup, and hands its fields to the
 * desk when a button is pressed. Text comes back through the desk's line signal and is appended to
 * the output below the groups. A set-up button first disables the buttons in commands_, and the
 * desk's finished signal enables them again, so a set-up started here must end in that signal.
 * Searching for a server and choosing a folder change only their text fields and take no part in
 * this.
 */
#include "KurulumWindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace kurulum {

namespace {

// Builds a button whose caption also names its key, so "Kapat" with Escape reads "Kapat
// (Esc)". The shortcut is set after the text because setText() on a button replaces its shortcut;
// a later change of caption has to set the key again.
QPushButton* command(const QString& caption, const QKeySequence& key, QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("%1     (%2)").arg(caption, key.toString(QKeySequence::NativeText)), parent);
    b->setShortcut(key);
    // Keeps Enter from pressing the button should the window be placed inside a dialog.
    b->setAutoDefault(false);
    return b;
}

QLabel* hint(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Without wrapping, the long sentences would set the minimum width of the window.
    l->setWordWrap(true);
    return l;
}

} // namespace

KurulumWindow::KurulumWindow(const QString& home, QWidget* parent)
    : QWidget(parent)
    , desk_(home)
{
    setWindowTitle(QStringLiteral("Rozezo Kurulum"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(hint(QStringLiteral("Her adım ne yaptığını aşağıya yazar. Başarısız bir adım nedenini söyler ve "
                                       "değiştirdiğini geri alır; yeniden çalıştırılınca doğru olanı değiştirmez. "
                                       "Ana klasör: %1").arg(home), this));

    // The server.
    auto* serverBox = new QGroupBox(QStringLiteral("Bu bilgisayar dükkânın sunucusu olsun"), this);
    auto* serverForm = new QFormLayout(serverBox);
    dataFolder_ = new QLineEdit(QStringLiteral("/srv/rozezo"), serverBox);
    demo_ = new QCheckBox(QStringLiteral("Yeni veritabanına tanıtım dükkânı konsun"), serverBox);
    install_ = new QCheckBox(QStringLiteral("Firebird sunucusu kurulu değilse kurulsun (apt)"), serverBox);
    // Installing is ticked at the start, so a PC without Firebird can be set up in one go; on a PC
    // that has it the tick changes nothing.
    install_->setChecked(true);
    auto* makeServer = command(QStringLiteral("Sunucu olsun"), QKeySequence(Qt::Key_F5), serverBox);
    serverForm->addRow(QStringLiteral("Veri klasörü"), dataFolder_);
    serverForm->addRow(QString(), demo_);
    serverForm->addRow(QString(), install_);
    serverForm->addRow(hint(QStringLiteral("Firebird 3 sunucusu, SYSDBA şifresi (bir kez gösterilir), dükkânın ağı, veri "
                                           "klasörü ve veritabanı; sonunda bir kasanın gerekenleri. Yönetici şifresi sorulur."),
                            serverBox));
    serverForm->addRow(makeServer);
    top->addWidget(serverBox);

    // The till.
    auto* tillBox = new QGroupBox(QStringLiteral("Bu bilgisayar bir kasa olsun"), this);
    auto* tillForm = new QFormLayout(tillBox);
    serverAddress_ = new QLineEdit(tillBox);
    serverAddress_->setPlaceholderText(QStringLiteral("örneğin 192.168.1.7 (boş: ağda aranır)"));
    password_ = new QLineEdit(tillBox);
    password_->setEchoMode(QLineEdit::Password);
    tillName_ = new QLineEdit(tillBox);
    tillName_->setPlaceholderText(QStringLiteral("boş: ilk boş KASA-N"));
    auto* find = command(QStringLiteral("Sunucuyu bul"), QKeySequence(Qt::Key_F6), tillBox);
    auto* makeTill = command(QStringLiteral("Kasa olsun"), QKeySequence(Qt::Key_F7), tillBox);
    tillForm->addRow(QStringLiteral("Sunucu adresi"), serverAddress_);
    tillForm->addRow(QStringLiteral("SYSDBA şifresi"), password_);
    tillForm->addRow(QStringLiteral("Kasa adı"), tillName_);
    auto* tillButtons = new QHBoxLayout;
    tillButtons->addWidget(find);
    tillButtons->addWidget(makeTill);
    tillForm->addRow(tillButtons);
    top->addWidget(tillBox);

    // The nightly backup.
    auto* backupBox = new QGroupBox(QStringLiteral("Her gece yedek alınsın"), this);
    auto* backupForm = new QFormLayout(backupBox);
    backupTime_ = new QLineEdit(QStringLiteral("23:30"), backupBox);
    // The mask fixes the shape, two digits on each side of a colon; it does not compare them with
    // the hours of a day.
    backupTime_->setInputMask(QStringLiteral("99:99"));
    backupFolder_ = new QLineEdit(backupBox);
    backupFolder_->setPlaceholderText(QStringLiteral("USB diskte bir klasör, örneğin /media/kasa/USB/yedek"));
    auto* choose = new QPushButton(QStringLiteral("Seç...     (F9)"), backupBox);
    choose->setShortcut(QKeySequence(Qt::Key_F9));
    choose->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(backupFolder_, 1);
    folderRow->addWidget(choose);
    auto* makeBackup = command(QStringLiteral("Gece yedeği kurulsun"), QKeySequence(Qt::Key_F8), backupBox);
    backupForm->addRow(QStringLiteral("Saat"), backupTime_);
    backupForm->addRow(QStringLiteral("Klasör"), folderRow);
    backupForm->addRow(makeBackup);
    top->addWidget(backupBox);

    lines_ = new QPlainTextEdit(this);
    lines_->setReadOnly(true);
    // Tab passes over the output, while a click still gives it focus for selecting and copying,
    // such as a password shown once.
    lines_->setFocusPolicy(Qt::ClickFocus);
    lines_->setMinimumHeight(140);
    top->addWidget(lines_, 1);
    auto* close = command(QStringLiteral("Kapat"), QKeySequence(Qt::Key_Escape), this);
    top->addWidget(close, 0, Qt::AlignRight);

    // The close button is left out on purpose: it stays usable while a set-up runs.
    commands_ = {makeServer, find, makeTill, makeBackup, choose};
    // The chain joins the input fields across the three groups, so Tab goes from one to the next
    // without stopping at the buttons between them, which have their own keys.
    setTabOrder(dataFolder_, demo_);
    setTabOrder(demo_, install_);
    setTabOrder(install_, serverAddress_);
    setTabOrder(serverAddress_, password_);
    setTabOrder(password_, tillName_);
    setTabOrder(tillName_, backupTime_);
    setTabOrder(backupTime_, backupFolder_);

    // Connected before any button can be pressed, so no line of a set-up is lost.
    connect(&desk_, &KurulumDesk::line, this, &KurulumWindow::say);
    // The closing line is written for success and failure alike, and the buttons come back in both
    // cases.
    connect(&desk_, &KurulumDesk::finished, this, [this](bool ok) {
        say(Line::Note, ok ? QStringLiteral("— bitti —") : QStringLiteral("— yarıda kaldı —"));
        setBusy(false);
    });
    connect(makeServer, &QPushButton::clicked, this, [this] {
        // Must come before the call: run as root, the desk emits finished before makeServer
        // returns, and a setBusy(true) after it would leave the buttons disabled.
        setBusy(true);
        desk_.makeServer(demo_->isChecked(), dataFolder_->text(), install_->isChecked());
    });
    // No setBusy here, because findServer emits no finished to undo it. An empty result leaves a
    // typed address alone.
    connect(find, &QPushButton::clicked, this, [this] {
        const QString address = desk_.findServer();
        if (!address.isEmpty())
            serverAddress_->setText(address);
    });
    connect(makeTill, &QPushButton::clicked, this, [this] {
        setBusy(true);
        desk_.makeTill(serverAddress_->text(), password_->text(), tillName_->text());
    });
    connect(makeBackup, &QPushButton::clicked, this, [this] {
        setBusy(true);
        desk_.makeBackupTimer(backupTime_->text(), backupFolder_->text());
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        // Opens at the folder already typed, or at /media, where USB disks are usually mounted. A
        // cancelled dialog returns an empty string and the field keeps its text.
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Yedek klasörü"),
                                                                 backupFolder_->text().isEmpty() ? QStringLiteral("/media")
                                                                                                 : backupFolder_->text());
        if (!folder.isEmpty())
            backupFolder_->setText(folder);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 720);
    dataFolder_->setFocus();
}

void KurulumWindow::say(Line kind, const QString& text)
{
    // These prefixes are the window's own, indented deeper than those the desk strips from the
    // child's output, so both ways of running look the same here.
    QString prefix;
    switch (kind) {
    case Line::Step: prefix = QStringLiteral("• "); break;
    case Line::Done: prefix = QStringLiteral("    tamam: "); break;
    case Line::AsIs: prefix = QStringLiteral("    değişiklik yok: "); break;
    case Line::Note: prefix = QStringLiteral("    "); break;
    case Line::Failed: prefix = QStringLiteral("    HATA: "); break;
    }
    // replace() changes the string in place, hence the copy. Further lines of a text are indented
    // by six spaces, so they stay visibly part of the entry above.
    lines_->appendPlainText(prefix + QString(text).replace(u'\n', QStringLiteral("\n      ")));
    // Follows the newest line, even if the reader had scrolled up.
    lines_->verticalScrollBar()->setValue(lines_->verticalScrollBar()->maximum());
}

void KurulumWindow::setBusy(bool busy)
{
    for (QPushButton* b : commands_)
        b->setEnabled(!busy);
}

} // namespace kurulum
