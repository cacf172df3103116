#pragma once
// The picture keys of a sales screen as a strip of two rows. With the main
// screen's groups: keys 1 to 18 above, 19 to 21 and then the place of keys 22
// to 35 (or 36 to 40) below, and at the right the two group buttons "ürünler
// 2" and "ürünler 3". Without groups (the fast-sale screen's 31 keys): the
// keys in two rows, the first one a key longer. Each key
// shows its picture filling it and, over the picture's foot, its caption in
// two lines at most, cut to what the key's width holds (the whole caption as
// its tip); the keys grow with the screen.
//
// The strip only shows QuickKeys: it redraws every key on keysChanged(), the
// groups on groupChanged(), and asks for the commands through pressed() and
// groupChosen(); the screen runs them. refreshKey() reads one key's caption and
// picture again and says whether its file is a picture. Objects are named
// "quickKey1" ... "quickKey40", the main screen's two groups that take turns
// "quickKeys2" (22 to 35) and "quickKeys3" (36 to 40).

#include "checkout/QuickKeys.h"

#include <QAbstractButton>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <functional>

class QGridLayout;
class QPushButton;

namespace checkout {

// One picture key: its picture, and its caption over the picture's foot.
class PictureKey : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureKey(int key, QWidget* parent = nullptr);
    int key() const { return key_; }
    // The whole caption; the key shows what of it fits (captionLines()).
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    // The caption as shown: broken between words, at most two lines, each
    // within the key's width, the last one cut with "…" when the rest does
    // not fit.
    QStringList captionLines() const { return lines_; }
    // The room a caption line has.
    int captionWidth() const;
    void setPicture(const QPixmap& picture);
    bool hasPicture() const { return !picture_.isNull(); }
    QPixmap picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    int key_;
    QString caption_;
    QStringList lines_;
    QPixmap picture_;
};

class QuickKeysView : public QWidget {
    Q_OBJECT
public:
    explicit QuickKeysView(QuickKeys& keys, QWidget* parent = nullptr);

    PictureKey* key(int number) const; // 1..the style's buttons
    // Null without groups.
    QWidget* group(QuickKeys::Group group) const;
    QPushButton* groupButton(QuickKeys::Group group) const;

    // The key's caption again, and its picture file (QuickKeys::picturePath)
    // read onto its button; false, and the key without a picture, when the
    // file holds none.
    bool refreshKey(int number);

Q_SIGNALS:
    void pressed(int key);
    void groupChosen(checkout::QuickKeys::Group group);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildGroups(QGridLayout* grid, const std::function<PictureKey*(int, QWidget*)>& makeKey);
    void reload();
    bool refreshKey(int number, QHash<QString, QPixmap>& read);
    void showGroup();

    QuickKeys& keys_;
    QList<PictureKey*> buttons_; // index = key number - 1
    QWidget* secondGroup_ = nullptr; // keys 22 to 35
    QWidget* thirdGroup_ = nullptr;  // keys 36 to 40
    QPushButton* second_ = nullptr;  // "ürünler 2"
    QPushButton* third_ = nullptr;   // "ürünler 3"
};

} // namespace checkout
