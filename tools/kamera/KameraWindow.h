#pragma once
// The camera viewer's window: the commands in a row at the top (each shows
// its key), the four tiles (2 × 2) or the chosen one alone, the list of
// cameras on the right, and a status line. Full screen shows the chosen tile
// alone over the whole screen. Every command has a key; the buttons and the
// list take no focus, so the keys always reach the window:
//
//   1–4, arrows   choose a tile            PgUp / PgDn  its camera
//   F6            one / four at a time      F11, Enter   full screen, Esc back
//   F5            "Fotoğraf"                F9           connect again
//   Ins, F2, F3, Del   add, rename, change the address of, remove a network camera
//
// A double click on a tile shows it full screen; another one goes back.

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QGridLayout;
class QHBoxLayout;

namespace kamera {

class KameraDesk;

// One tile: the camera's picture scaled to fit, its number and name on top,
// a message over it while it connects or when it fails; the chosen tile has
// a yellow frame.
class TileView : public QWidget {
    Q_OBJECT
public:
    TileView(int tile, QWidget* parent = nullptr);

    int tile() const { return tile_; }
    void setCaption(const QString& caption);
    void setImage(const QImage& image);
    void setMessage(const QString& message, bool problem);
    void setChosen(bool chosen);

    QString caption() const { return caption_; }
    QString message() const { return message_; }
    bool hasPicture() const { return !image_.isNull(); }
    QImage picture() const { return image_; }
    bool isChosen() const { return chosen_; }

Q_SIGNALS:
    void clicked(int tile);
    void doubleClicked(int tile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int tile_;
    QString caption_;
    QImage image_;
    QString message_;
    bool problem_ = false;
    bool chosen_ = false;
};

class KameraWindow : public QWidget {
    Q_OBJECT
public:
    explicit KameraWindow(KameraDesk& desk, QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Rozezo Kamera"); }

    TileView* tileView(int tile) const { return tiles_.value(tile); }
    QLabel* statusLine() const { return status_; }
    QListWidget* cameraList() const { return list_; }
    QPushButton* button(const QString& caption) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton(QHBoxLayout* row, const QString& caption, void (KameraWindow::*run)());
    void showView();
    void showTile(int tile);
    void showStatus();
    void pollPictures();
    void moveChoice(int dx, int dy);

    // The commands, as the buttons and keys run them.
    void runSingle();
    void runFullScreen();
    void runPhoto();
    void runAdd();
    void runRename();
    void runAddress();
    void runRemove();
    void runReconnect();
    void runClose();

    KameraDesk& desk_;
    QWidget* bar_ = nullptr;
    QWidget* side_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLabel* none_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* single_ = nullptr;
    QList<QPushButton*> buttons_;
    QList<TileView*> tiles_;
    bool wasMaximized_ = false;
    bool inFullScreen_ = false;
};

} // namespace kamera
