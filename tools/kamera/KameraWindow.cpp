/*
 * Draws KameraDesk and sends it the user's clicks and keys; the choices and the camera list stay
 * in the desk, and this window reads them back. A command changes the desk, whose signals bring
 * the result here: changed() redraws the whole view, tileChanged() one tile and statusChanged()
 * the status line. Pictures take another path: a timer asks the shown feeds for new ones and hands
 * them to the TileViews, which only store and paint what they are given. The window alone takes
 * the keyboard focus, so the keys work whatever was clicked last.
 */
#include "KameraWindow.h"

#include "KameraDesk.h"

#include "ui/screens/QtPrompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kamera {

namespace {

const QColor kChosen(0xff, 0xd7, 0x00); // the yellow of the field with the focus
const QColor kBand(0, 0, 0, 170);
const QColor kProblem(0xff, 0x8c, 0x00); // the orange of a warning band

// At most about 12 looks a second (1000 / 80), so a camera that sends faster has pictures skipped
// instead of decoded and painted.
constexpr int kPollMs = 80;

} // namespace

// ---- TileView --------------------------------------------------------------

TileView::TileView(int tile, QWidget* parent)
    : QWidget(parent)
    , tile_(tile)
{
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Like the message and the chosen mark, repaints only on a real change, since showTile() sets
// these again at each view change. setImage() does not compare and repaints each time.
void TileView::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void TileView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void TileView::setMessage(const QString& message, bool problem)
{
    if (message == message_ && problem == problem_)
        return;
    message_ = message;
    problem_ = problem;
    update();
}

void TileView::setChosen(bool chosen)
{
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    update();
}

// Paints in layers, each over the one before: background, picture, caption band, message, and the
// chosen frame last.
void TileView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), QColor(0x10, 0x10, 0x10));
    // Space left free for the frame, so the picture and bands are not covered by it.
    const int frame = chosen_ ? 5 : 1;
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);

    if (!image_.isNull()) {
        // The largest size that keeps the picture's shape: 640 x 480 in an area of 800 x 450
        // becomes 600 x 450, centred with 100 pixels of background on either side.
        const QSize fitted = image_.size().scaled(inner.size(), Qt::KeepAspectRatio);
        const QRect target(inner.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        p.drawImage(target, image_);
    }

    QFont font = p.font();
    font.setPointSizeF(font.pointSizeF() * (height() > 500 ? 1.6 : 1.2));
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int band = fm.height() + 10;

    // Number and name on top.
    const QRect top(inner.left(), inner.top(), inner.width(), band);
    p.fillRect(top, kBand);
    p.setPen(chosen_ ? kChosen : Qt::white);
    // The 20 pixels taken off for shortening are the 10 pixel margins on both sides; change them
    // together.
    p.drawText(top.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(caption_, Qt::ElideRight, top.width() - 20));

    if (!message_.isEmpty()) {
        QFont small = font;
        small.setBold(problem_);
        small.setPointSizeF(font.pointSizeF() * 0.85);
        p.setFont(small);
        const QString text = ui::displayText(message_);
        const QRect area = inner.adjusted(16, band + 8, -16, -8);
        // Measures the wrapped text, then grows the box by 12 and 8 pixels of padding and clips it
        // to the tile. The text is later drawn inset by the same amounts, so these numbers belong
        // together.
        QRect needed = p.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        needed = needed.adjusted(-12, -8, 12, 8).intersected(inner);
        // Over a picture the message is a band at the bottom; on black, in the middle.
        if (!image_.isNull())
            needed.moveBottom(inner.bottom() - 8);
        p.fillRect(needed, problem_ ? kProblem : kBand);
        p.setPen(problem_ ? Qt::black : Qt::white);
        p.drawText(needed.adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
    }

    if (chosen_) {
        // The pen is centred on the widget's edge and its outer half is cut off, so a width of 10
        // shows as the 5 pixels kept free above.
        p.setPen(QPen(kChosen, frame * 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect());
    }
}

void TileView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked(tile_);
}

// The first press of a double click has already been sent as clicked(), so the desk has normally
// chosen this tile before it is asked for full screen.
void TileView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked(tile_);
}

// ---- KameraWindow ----------------------------------------------------------

KameraWindow::KameraWindow(KameraDesk& desk, QWidget* parent)
    : QWidget(parent)
    , desk_(desk)
{
    setWindowTitle(title());
    setFocusPolicy(Qt::StrongFocus);
    resize(1376, 768);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 6);
    outer->setSpacing(6);

    bar_ = new QWidget(this);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Kept because showView() changes this caption with the view; the other buttons keep theirs.
    single_ = addButton(row, QStringLiteral("Tekli Görünüm (F6)"), &KameraWindow::runSingle);
    addButton(row, QStringLiteral("Tam Ekran (F11)"), &KameraWindow::runFullScreen);
    addButton(row, QStringLiteral("Fotoğraf (F5)"), &KameraWindow::runPhoto);
    row->addSpacing(18);
    addButton(row, QStringLiteral("Kamera Ekle (Ins)"), &KameraWindow::runAdd);
    addButton(row, QStringLiteral("Adını Değiştir (F2)"), &KameraWindow::runRename);
    addButton(row, QStringLiteral("Adresini Değiştir (F3)"), &KameraWindow::runAddress);
    addButton(row, QStringLiteral("Kamera Sil (Del)"), &KameraWindow::runRemove);
    addButton(row, QStringLiteral("Yeniden Bağlan (F9)"), &KameraWindow::runReconnect);
    row->addStretch(1);
    addButton(row, QStringLiteral("Kapat (Alt+F4)"), &KameraWindow::runClose);
    outer->addWidget(bar_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    auto* tilesArea = new QWidget(this);
    grid_ = new QGridLayout(tilesArea);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(4);
    for (int i = 0; i < KameraDesk::kTiles; ++i) {
        auto* tile = new TileView(i, tilesArea);
        connect(tile, &TileView::clicked, this, [this](int t) { desk_.choose(t); });
        connect(tile, &TileView::doubleClicked, this, [this](int t) { desk_.fullScreenTile(t); });
        // Tiles run row by row: tile 2 goes to row 1, column 0. moveChoice() and showView() count
        // on the same layout.
        grid_->addWidget(tile, i / 2, i % 2);
        tiles_.append(tile);
    }
    // Shares the tiles' grid and spans all four cells, so it lies over them; showView() raises it
    // when there is no camera.
    none_ = new QLabel(tilesArea);
    none_->setAlignment(Qt::AlignCenter);
    none_->setWordWrap(true);
    none_->setProperty("role", "warning");
    none_->setMinimumWidth(720);
    QFont noneFont = none_->font();
    noneFont.setPointSizeF(noneFont.pointSizeF() * 1.3);
    none_->setFont(noneFont);
    grid_->addWidget(none_, 0, 0, 2, 2, Qt::AlignCenter);
    middle->addWidget(tilesArea, 1);

    side_ = new QWidget(this);
    side_->setFixedWidth(270);
    auto* sideLayout = new QVBoxLayout(side_);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Kameralar"), side_);
    heading->setProperty("role", "caption");
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    sideLayout->addWidget(heading);
    list_ = new QListWidget(side_);
    // Without this the list would take the arrow and page keys after a click.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setAlternatingRowColors(true);
    QFont listFont = list_->font();
    listFont.setPointSizeF(listFont.pointSizeF() * 1.2);
    list_->setFont(listFont);
    list_->setSpacing(2);
    // The row serves as the camera index because showView() fills the list in the order of
    // cameras().
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { desk_.showCamera(list_->row(item)); });
    sideLayout->addWidget(list_, 1);
    auto* keys = new QLabel(QStringLiteral("1–4, oklar: bölme seç\n"
                                           "PgUp / PgDn: bölmenin kamerası\n"
                                           "Listeye tık: seçili bölmede göster\n"
                                           "Enter, F11, çift tık: tam ekran\n"
                                           "Esc: geri"),
                            side_);
    keys->setProperty("role", "caption");
    keys->setWordWrap(true);
    sideLayout->addWidget(keys);
    middle->addWidget(side_);
    outer->addLayout(middle, 1);

    status_ = new QLabel(this);
    status_->setMinimumHeight(status_->fontMetrics().height() + 10);
    status_->setWordWrap(true);
    outer->addWidget(status_);

    connect(&desk_, &KameraDesk::changed, this, &KameraWindow::showView);
    connect(&desk_, &KameraDesk::tileChanged, this, &KameraWindow::showTile);
    connect(&desk_, &KameraDesk::statusChanged, this, &KameraWindow::showStatus);
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &KameraWindow::pollPictures);
    poll->start(kPollMs);

    // The desk may have been filled before this window was connected, so its present state is
    // shown once by hand.
    showView();
    showStatus();
}

QPushButton* KameraWindow::addButton(QHBoxLayout* row, const QString& caption, void (KameraWindow::*run)())
{
    auto* b = new QPushButton(caption, bar_);
    row->addWidget(b);
    // A focused button would keep keys such as Space and the arrows from the window.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(b->sizeHint().height() + 10);
    connect(b, &QPushButton::clicked, this, run);
    buttons_.append(b);
    return b;
}

// Compares the whole caption as it is now, so the view button is found only under its current
// text. nullptr when there is none.
QPushButton* KameraWindow::button(const QString& caption) const
{
    for (QPushButton* b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

void KameraWindow::showView()
{
    const bool full = desk_.fullScreen();
    // Acts only when full screen really changes. changed() also comes for a mere tile choice, and
    // calling showNormal() then would undo a maximized window.
    if (full != inFullScreen_) {
        inFullScreen_ = full;
        if (full) {
            // Read before going full screen, so that leaving it can bring back the maximized
            // window.
            wasMaximized_ = isMaximized();
            showFullScreen();
        } else if (wasMaximized_) {
            showMaximized();
        } else {
            showNormal();
        }
    }
    // Only the bars are hidden; their commands stay reachable because the keys are handled by the
    // window itself.
    bar_->setVisible(!full);
    side_->setVisible(!full);
    status_->setVisible(!full);
    layout()->setContentsMargins(full ? QMargins() : QMargins(8, 8, 8, 6));

    const QList<int> shown = desk_.shownTiles();
    for (int i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setVisible(shown.contains(i));
        // No frame around a tile shown alone, where there is nothing to tell it apart from.
        tiles_[i]->setChosen(i == desk_.chosen() && shown.size() > 1);
        showTile(i);
    }
    // One tile alone fills the grid.
    for (int i = 0; i < tiles_.size(); ++i) {
        // Taken out first so that a tile has one place in the grid; removeWidget() does not delete
        // it. In the one-tile view the hidden tiles get the same cells but are not painted.
        grid_->removeWidget(tiles_[i]);
        if (shown.size() == 1)
            grid_->addWidget(tiles_[i], 0, 0, 2, 2);
        else
            grid_->addWidget(tiles_[i], i / 2, i % 2);
    }
    const QString none = desk_.noCameraText();
    none_->setText(ui::displayText(none));
    none_->setVisible(!none.isEmpty());
    if (!none.isEmpty())
        none_->raise();

    single_->setText(desk_.single() ? QStringLiteral("Dörtlü Görünüm (F6)") : QStringLiteral("Tekli Görünüm (F6)"));

    // Built anew each time. Setting the current item below does not emit itemClicked, so it cannot
    // lead back into showCamera().
    list_->clear();
    const QList<Camera>& cameras = desk_.cameras();
    for (int c = 0; c < cameras.size(); ++c) {
        // Tile numbers as the user counts them: a network camera "Kapı" in tiles 0 and 2 is listed
        // as "Ağ  Kapı   [1,3]".
        QStringList inTiles;
        for (int t = 0; t < KameraDesk::kTiles; ++t)
            if (const Camera* cam = desk_.cameraOf(t); cam && *cam == cameras[c])
                inTiles.append(QString::number(t + 1));
        QString text = (cameras[c].isUsb() ? QStringLiteral("USB  ") : QStringLiteral("Ağ  ")) + cameras[c].name;
        if (!inTiles.isEmpty())
            text += QStringLiteral("   [") + inTiles.join(u',') + u']';
        auto* item = new QListWidgetItem(text, list_);
        item->setToolTip(cameras[c].isUsb() ? cameras[c].address : shownAddress(cameras[c].address));
        if (const Camera* cam = desk_.cameraOf(desk_.chosen()); cam && *cam == cameras[c])
            list_->setCurrentItem(item);
    }
}

// Also runs for hidden tiles, so their captions and messages are up to date when they appear. A
// number outside the tiles gives a null view and is ignored.
void KameraWindow::showTile(int tile)
{
    TileView* view = tiles_.value(tile);
    if (!view)
        return;
    const Camera* camera = desk_.cameraOf(tile);
    view->setCaption(camera ? QStringLiteral("%1  %2").arg(tile + 1).arg(camera->name) : QString::number(tile + 1));
    Feed* feed = desk_.feedOf(tile);
    if (!feed) {
        view->setImage({});
        view->setMessage(desk_.cameras().isEmpty() ? QString()
                                                   : QStringLiteral("Kamera seçilmedi\r(PgUp / PgDn ya da listeye tıklayın)"),
                         false);
        return;
    }
    // The second test serves a tile that has no picture yet although the feed's new-picture flag
    // was already cleared, for example by another tile on the same feed.
    if (feed->hasNewPicture() || view->picture().isNull())
        view->setImage(feed->image());
    view->setMessage(feed->message(), feed->state() == Feed::State::Failed);
}

// Looks at the shown tiles only, so pictures for hidden ones are not decoded here. image() clears
// the feed's flag, which means a second tile on that feed would find nothing new; that is why the
// picture goes to all its tiles at once.
void KameraWindow::pollPictures()
{
    for (int tile : desk_.shownTiles()) {
        Feed* feed = desk_.feedOf(tile);
        if (!feed || !feed->hasNewPicture())
            continue;
        // Two tiles showing one camera share its pictures.
        const QImage image = feed->image();
        for (int t = 0; t < tiles_.size(); ++t)
            if (desk_.feedOf(t) == feed)
                tiles_[t]->setImage(image);
    }
}

void KameraWindow::showStatus()
{
    status_->setText(ui::displayText(desk_.status()));
    status_->setProperty("role", desk_.statusIsProblem() ? "warning" : "caption");
    // Changing a property does not restyle a widget by itself; unpolish and polish make the style
    // read "role" again.
    status_->style()->unpolish(status_);
    status_->style()->polish(status_);
}

// Stops at the edges instead of wrapping: from tile 1, top right, right stays on 1 and down gives
// 3. In the one-tile view the keys still move the choice, so another tile is shown.
void KameraWindow::moveChoice(int dx, int dy)
{
    const int tile = desk_.chosen();
    const int col = std::clamp(tile % 2 + dx, 0, 1);
    const int row = std::clamp(tile / 2 + dy, 0, 1);
    desk_.choose(row * 2 + col);
}

void KameraWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Tested before the switch because it needs Alt; F4 alone goes on to the default case.
    if (key == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        runClose();
        return;
    }
    switch (key) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        // The digit key codes follow one another, so key 3 gives tile 2.
        desk_.choose(key - Qt::Key_1);
        return;
    case Qt::Key_Left:
        moveChoice(-1, 0);
        return;
    case Qt::Key_Right:
        moveChoice(1, 0);
        return;
    case Qt::Key_Up:
        moveChoice(0, -1);
        return;
    case Qt::Key_Down:
        moveChoice(0, 1);
        return;
    case Qt::Key_PageDown:
        desk_.showNextCamera(1);
        return;
    case Qt::Key_PageUp:
        desk_.showNextCamera(-1);
        return;
    case Qt::Key_F6:
        runSingle();
        return;
    case Qt::Key_F11:
    // Return is the main Enter key and Key_Enter the one on the number pad.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runFullScreen();
        return;
    case Qt::Key_Escape:
        desk_.back();
        return;
    case Qt::Key_F5:
        runPhoto();
        return;
    case Qt::Key_Insert:
        runAdd();
        return;
    case Qt::Key_F2:
        runRename();
        return;
    case Qt::Key_F3:
        runAddress();
        return;
    case Qt::Key_Delete:
        runRemove();
        return;
    case Qt::Key_F9:
        runReconnect();
        return;
    default:
        // Keys not used here go to the base class, which leaves them for a parent widget.
        QWidget::keyPressEvent(event);
    }
}

// Small methods with no arguments, because addButton() takes a pointer to such a member; buttons
// and keys thus run the same command.
void KameraWindow::runSingle() { desk_.toggleSingle(); }
void KameraWindow::runFullScreen() { desk_.toggleFullScreen(); }
void KameraWindow::runPhoto() { desk_.takePhoto(); }
void KameraWindow::runAdd() { desk_.addCamera(); }
void KameraWindow::runRename() { desk_.renameCamera(); }
void KameraWindow::runAddress() { desk_.changeAddress(); }
void KameraWindow::runRemove() { desk_.removeCamera(); }
void KameraWindow::runReconnect() { desk_.reconnect(); }
void KameraWindow::runClose() { close(); }

} // namespace kamera
