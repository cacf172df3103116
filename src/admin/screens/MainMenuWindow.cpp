/*
 * Lays out the main menu and passes its commands to a MainMenuDesk, which holds the state.
 * Buttons, pictures and menu entries call the desk, and the desk answers with signals: changed()
 * leads to redraw(), the others hide, minimise or close the window. The data path goes both ways:
 * redraw() copies the current row of the desk's dataset into the two fields, and saveFields()
 * gives edited text back to the desk. Only the about dialog is handled here without a command to
 * the desk.
 */
#include "admin/screens/MainMenuWindow.h"
#include "admin/screens/AboutWindow.h"
#include "core/Dataset.h"
#include "ui/screens/FieldChain.h"
#include "ui/screens/Look.h"
#include "admin/MainMenuDesk.h"
#include "ui/screens/Navigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace admin {

namespace {

// The sales caption and two of the hints serve both a button and menu entries. The constructor
// gives mnemonics as character positions in these captions, so a changed wording needs its
// position checked. kReports has its '&' already, and the position passed with it is ignored.
const QString kSales = QStringLiteral("ŞATIS YAP (SATIŞ EKRANINI AÇAR)");
const QString kUsers = QStringLiteral("KULLANICI ISLEMLERİ");
const QString kUsersHint = QStringLiteral("Kullanıcı tanımlana bilir kullanıcı bilgileri düzenlenir");
const QString kBackup = QStringLiteral("YEDEKLE");
const QString kBackupHint = QStringLiteral("Bilgilerinizi düzenli olarak yedekleyin");
const QString kLabels = QStringLiteral("RAF ETİKETİ");
const QString kCamera = QStringLiteral("WEBCAM");
const QString kReports = QStringLiteral("&RAPORLAR");
const QString kReportsHint = QStringLiteral("Çeşitli raporlar görülür");
const QString kAbout = QStringLiteral("HAKKINDA");
const QString kClose = QStringLiteral("KAPAT ");
const QString kEditPath = QStringLiteral("Veriyolu Düzenle");
const QString kNetworkHint = QStringLiteral("Ağ da kullanım için ipuçu");

// The caption with '&' before the mnemonic letter at index `at`; a caption
// that already carries one is kept.
QString withMnemonic(const QString& caption, int at)
{
    if (caption.contains(u'&'))
        return caption;
    QString s = caption;
    // Positions count from 0: "ŞATIS YAP" with 6 becomes "ŞATIS &YAP", which answers to Alt+Y.
    s.insert(at, u'&');
    return s;
}


} // namespace

QString MainMenuWindow::slogan()
{
    return QStringLiteral("Rozezo — Hızlı satış, doğru hesap, rahat dükkân");
}

// The desk is held by reference and must outlive the window, since the command functions and the
// event handlers call it.
MainMenuWindow::MainMenuWindow(MainMenuDesk& desk, QWidget* parent)
    : QMainWindow(parent)
    , desk_(desk)
{
    setWindowTitle(slogan());
    resize(1376, 768);

    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(24, 16, 24, 16);
    outer->setSpacing(32);

    // The commands, one row each: picture and button.
    auto* commands = new QWidget(central);
    auto* grid = new QGridLayout(commands);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    // Puts each command in a new row under the last one, as rowCount() is one past the last row in
    // use. An empty QGridLayout already counts one row, so the first command lands in row 1 and
    // the unused row 0 takes no height.
    auto add = [&](const QString& caption, int mnemonic, const QString& glyph, const QColor& colour,
                   const QString& hint, const std::function<void()>& run) {
        const ui::Command c = commands_.add(commands, withMnemonic(caption, mnemonic), glyph, colour, hint, run);
        const int row = grid->rowCount();
        grid->addWidget(c.picture, row, 0);
        grid->addWidget(c.button, row, 1);
        return c;
    };
    add(kSales, 6, QStringLiteral("₺"), QColor(0x1f, 0x8a, 0x3c), {}, [this] { desk_.openSales(); });
    // Kept, unlike the results of the other calls here, because redraw() shows or hides this
    // button and picture.
    userEditor_ = add(kUsers, 0, QStringLiteral("☺"), QColor(0x6a, 0x3d, 0x9a), kUsersHint,
                      [this] { desk_.openUserEditor(); });
    add(kBackup, 1, QStringLiteral("⇩"), QColor(0x1f, 0x5f, 0xa8), kBackupHint, [this] { desk_.backup(); });
    add(kLabels, 5, QStringLiteral("▥"), QColor(0xb3, 0x6b, 0x00), {}, [this] { desk_.shelfLabels(); });
    add(kCamera, 0, QStringLiteral("◉"), QColor(0x00, 0x7c, 0x89), {}, [this] { desk_.camera(); });
    add(kReports, 0, QStringLiteral("▤"), QColor(0x8a, 0x1f, 0x5c), kReportsHint, [this] { desk_.openReports(); });
    add(kAbout, 0, QStringLiteral("i"), QColor(0x55, 0x5f, 0x6b), {}, [this] { showAbout(); });
    add(kClose, 1, QStringLiteral("✕"), QColor(0xb0, 0x20, 0x20), {}, [this] { desk_.close(); });
    grid->setColumnStretch(1, 1);
    // Must follow the last add(): the stretch creates an empty row that takes the spare height,
    // and a command added later would end up below it.
    grid->setRowStretch(grid->rowCount(), 1);
    // The commands and the side column share the width 3 to 2. At 1376 px, less 48 for margins and
    // 32 for spacing, 1296 px remain: about 778 and 518, if the contents allow it.
    outer->addWidget(commands, 3);

    // Right: who is logged in, and the data path.
    auto* side = new QVBoxLayout;
    side->setSpacing(14);
    auto* heading = new QLabel(QStringLiteral("Rozezo"), central);
    QFont headingFont = heading->font();
    headingFont.setPointSize(28);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #1f5fa8;"));
    auto* sloganLabel = new QLabel(QStringLiteral("Hızlı satış, doğru hesap, rahat dükkân"), central);
    QFont sloganFont = sloganLabel->font();
    sloganFont.setPointSize(13);
    sloganFont.setItalic(true);
    sloganLabel->setFont(sloganFont);
    const session::LoggedInUser& user = desk_.user();
    // trimmed() covers a missing name: "Ali" without a surname gives "Ali", and with both empty
    // the lone space becomes an empty string, so no brackets are shown. The label is filled only
    // here; redraw() does not touch it.
    const QString who = (user.firstName + QLatin1Char(' ') + user.surname).trimmed();
    auto* userLabel = new QLabel(QStringLiteral("Kullanıcı: ") + user.userName +
                                     (who.isEmpty() ? QString() : QStringLiteral("  (") + who + QLatin1Char(')')),
                                 central);
    side->addWidget(heading);
    side->addWidget(sloganLabel);
    side->addWidget(userLabel);
    side->addSpacing(12);

    auto* pathBox = new QGroupBox(QStringLiteral("Satış ekranının veritabanı"), central);
    auto* pathLayout = new QVBoxLayout(pathBox);
    auto* form = new QFormLayout;
    path_ = new QLineEdit(pathBox);
    path_->setMaxLength(99);
    path_->setMinimumWidth(360);
    id_ = new QLineEdit(pathBox);
    id_->setMaxLength(9);
    id_->setMaximumWidth(120);
    // Nine digits reach at most 999999999, which fits a 32-bit integer. The empty text has to be
    // acceptable as well, because QLineEdit emits editingFinished() only for acceptable input, and
    // saveFields() relies on that signal to put a cleared key back.
    id_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), id_));
    auto* pathCaption = new QLabel(QStringLiteral("&Veri yolu"), pathBox);
    pathCaption->setBuddy(path_);
    auto* idCaption = new QLabel(QStringLiteral("Veriyolu &id"), pathBox);
    idCaption->setBuddy(id_);
    form->addRow(pathCaption, path_);
    form->addRow(idCaption, id_);
    pathLayout->addLayout(form);
    // Works on the same dataset that redraw() and saveFields() read, so a move to another row
    // changes what the fields are compared with.
    navigator_ = new ui::Navigator(desk_.dataPaths(), desk_.prompter(), ui::Navigator::All, pathBox);
    pathLayout->addWidget(navigator_);

    auto* chain = new ui::FieldChain(this);
    chain->setFields({path_, id_});
    // editingFinished() can come from Enter and again when the focus leaves, so saveFields() must
    // tolerate calls with nothing new to save.
    connect(path_, &QLineEdit::editingFinished, this, &MainMenuWindow::saveFields);
    connect(id_, &QLineEdit::editingFinished, this, &MainMenuWindow::saveFields);

    auto* pathCommands = new QGridLayout;
    pathCommands->setHorizontalSpacing(10);
    // The smaller counterpart of add() for the path box. It registers with the same commands_, so
    // commandButton() and commandPicture() look in one place for both groups.
    auto addSmall = [&](const QString& caption, int mnemonic, const QString& glyph, const QColor& colour,
                        const std::function<void()>& run) {
        const ui::Command c = commands_.add(pathBox, withMnemonic(caption, mnemonic), glyph, colour, {}, run);
        c.picture->setIconSize(QSize(36, 36));
        c.button->setMinimumHeight(44);
        QFont f = c.button->font();
        f.setPointSize(11);
        c.button->setFont(f);
        const int row = pathCommands->rowCount();
        pathCommands->addWidget(c.picture, row, 0);
        pathCommands->addWidget(c.button, row, 1);
        return c;
    };
    editDataPath_ = addSmall(kEditPath, 9, QStringLiteral("✎"), QColor(0x1f, 0x5f, 0xa8),
                             [this] { desk_.editDataPath(); });
    addSmall(kNetworkHint, 11, QStringLiteral("?"), QColor(0x00, 0x7c, 0x89), [this] { desk_.networkHint(); });
    pathLayout->addLayout(pathCommands);
    side->addWidget(pathBox);
    side->addStretch();
    outer->addLayout(side, 2);

    setCentralWidget(central);
    buildMenuBar();
    statusBar()->showMessage(QStringLiteral("Bir komut seçin: düğmeye ya da yanındaki resme tıklayın, "
                                            "veya Alt ile altı çizili harfe basın."));

    // The desk never touches the window directly; it asks through these signals. A quit request
    // goes through close(), so it passes closeEvent() just like the title bar's close button.
    connect(&desk_, &MainMenuDesk::changed, this, &MainMenuWindow::redraw);
    connect(&desk_, &MainMenuDesk::menuHideRequested, this, &QWidget::hide);
    connect(&desk_, &MainMenuDesk::minimiseRequested, this, &QWidget::showMinimized);
    connect(&desk_, &MainMenuDesk::quitRequested, this, &QWidget::close);
    // Fills the fields and sets what is visible for the first time. It uses both kept commands and
    // both fields, so it has to come after they are created.
    redraw();
}

// The bar takes P, L, O, S, F and U. The command buttons use Y, K, E, T, W, R, H and A, and the
// path box V, I, D and N, so a new Alt letter must be none of these. Letters inside the opened
// menu may repeat, as R and A do.
void MainMenuWindow::buildMenuBar()
{
    QMenuBar* bar = menuBar();
    // Mnemonics chosen apart from the buttons' so that every Alt key is unambiguous.
    QMenu* retail = bar->addMenu(QStringLiteral("&PARAKENDE SATIS"));
    QAction* sales = retail->addAction(kSales);
    connect(sales, &QAction::triggered, this, [this] { desk_.openSales(); });
    retail->addSeparator();
    QAction* reports = retail->addAction(QStringLiteral("&RAPORLAR"));
    reports->setStatusTip(kReportsHint);
    connect(reports, &QAction::triggered, this, [this] { desk_.openReports(); });
    retail->addAction(QStringLiteral("Y&AZARKASA"));

    QAction* backup = bar->addAction(QStringLiteral("YEDEK&LE"));
    backup->setStatusTip(kBackupHint);
    connect(backup, &QAction::triggered, this, [this] { desk_.backup(); });
    QAction* topReports = bar->addAction(QStringLiteral("RAP&ORLAR"));
    topReports->setStatusTip(kReportsHint);
    connect(topReports, &QAction::triggered, this, [this] { desk_.openReports(); });
    bar->addAction(QStringLiteral("&STOK LİSTESİ"));
    bar->addAction(QStringLiteral("Sİ&FRE DEG"));
    bar->addAction(QStringLiteral("K&UL AD DEG"));
}

QPushButton* MainMenuWindow::commandButton(const QString& caption) const
{
    return commands_.button(caption);
}

QToolButton* MainMenuWindow::commandPicture(const QString& caption) const
{
    return commands_.picture(caption);
}

void MainMenuWindow::redraw()
{
    // setText() emits no editingFinished(), but hiding or disabling a widget that has the focus
    // moves the focus and can make a field emit it. The flag keeps saveFields() from taking
    // half-updated fields for the user's input.
    redrawing_ = true;
    userEditor_.button->setVisible(desk_.userEditorOffered());
    userEditor_.picture->setVisible(desk_.userEditorOffered());
    editDataPath_.button->setVisible(desk_.dataPathEditOffered());
    editDataPath_.picture->setVisible(desk_.dataPathEditOffered());
    const core::Dataset& veri = desk_.dataPaths();
    // Without an open dataset and a row there is nothing to read, and both fields are shown blank.
    const bool hasRow = veri.isOpen() && !veri.isEmpty();
    path_->setText(hasRow ? veri.text(QStringLiteral("YOL")) : QString());
    id_->setText(hasRow ? QString::number(veri.integer(QStringLiteral("VERID"))) : QString());
    path_->setEnabled(!desk_.isClosed());
    id_->setEnabled(!desk_.isClosed());
    redrawing_ = false;
}

// Compares the fields with the current row and calls the desk only on a difference. The id is
// compared as text: for key 3, "003" counts as a change. If the path is new and the id is empty,
// the empty id goes to the desk as it is. The fields are not rewritten after a save until the desk
// emits changed().
void MainMenuWindow::saveFields()
{
    if (redrawing_ || desk_.isClosed())
        return;
    const core::Dataset& veri = desk_.dataPaths();
    const bool hasRow = veri.isOpen() && !veri.isEmpty();
    const QString shownPath = hasRow ? veri.text(QStringLiteral("YOL")) : QString();
    const QString shownId = hasRow ? QString::number(veri.integer(QStringLiteral("VERID"))) : QString();
    if (path_->text() == shownPath && (id_->text() == shownId || id_->text().isEmpty())) {
        id_->setText(shownId); // the key is never emptied
        return;
    }
    desk_.saveFields(path_->text(), id_->text());
}

void MainMenuWindow::showAbout()
{
    // Created on first use and then reused, so the till name is read once. The QPointer turns null
    // if the dialog is deleted, and the next call then makes a new one. open() returns at once and
    // blocks only this window.
    if (!about_)
        about_ = new AboutWindow(desk_.till(), this);
    about_->open();
}

void MainMenuWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Shown by the program (first time, or back from another screen); a
    // restore from the task bar is not a return to the menu.
    if (!event->spontaneous())
        desk_.show();
}

// Closing from the title bar arrives here with the desk still open, so the desk is closed first.
// When the desk itself asked to quit, isClosed() keeps its close() from running a second time,
// provided it is already true when the signal is sent. The event is accepted either way, so the
// desk cannot keep the window open.
void MainMenuWindow::closeEvent(QCloseEvent* event)
{
    if (!desk_.isClosed())
        desk_.close();
    event->accept();
}

} // namespace admin
