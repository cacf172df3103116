#pragma once
// The picture keys of a sales screen, each bound to a product through its
// HTUS row (TUSNO the key, TUSISMI its caption, TBARKOD the product's
// barcode, VERIYOLU its picture file). Rows up to key 43 exist; keys without
// a button take a picture like the others.
//
// A key sells nothing itself: it puts its barcode into the barcode field and
// asks for Enter there (enterPosted()), so line entry sells the product once
// the touch has been handled, exactly as a scan would, scale barcodes
// included. A key whose row is missing or has no barcode asks for nothing.
//
// What differs between the screens is a QuickKeyStyle. The main screen has
// forty keys in three groups: 1 to 21 and 22 to 35 with the screen; 36 to 40
// in the place of 22 to 35, shown by "ürünler 3" ("ürünler 2" brings 22 to
// 35 back); captions in capitals; a touch empties the barcode field first.
// The fast-sale screen has keys 1 to 31 in one group, captions in small
// letters, and a touch adds the barcode to what the field already holds.
// Pictures and captions are read by load() when the screen is shown and by
// the picture assignment; changes other windows or tills make to HTUS show
// the next time the screen is shown.
//
// How the screen uses it: its desk loads it on showing and clears it on
// closing; the screen redraws every key on keysChanged(), loads one key's
// picture at once on pictureAssigned() (and says so when that file is no
// picture), shows the groups by shownGroup(), calls press(k) on a touch and
// posts Enter to the barcode field on enterPosted().

#include "books/QuickKeyRows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace core {
class Settings;
}

namespace checkout {

class LineEngine;

struct QuickKeyStyle {
    int buttons = 40;             // keys 1..buttons have a button
    bool groups = true;           // 22..35 and 36..40 take turns in one place
    bool upperCaptions = true;    // TUSISMI in capitals, else in small letters
    bool appendToField = false;   // a touch adds to the barcode field instead of emptying it first

    static QuickKeyStyle mainScreen(); // 40 keys, three groups, capitals, the field emptied
    static QuickKeyStyle fastSale();   // 31 keys, one group, small letters, added to the field
};

class QuickKeys : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 43;    // key numbers a picture may be assigned to

    // The keys' groups: 1..21 always, then 22..35 or 36..40 in one place.
    enum class Group { Second, Third };

    QuickKeys(LineEngine& engine, core::Settings& settings, QuickKeyStyle style = QuickKeyStyle::mainScreen(),
              QObject* parent = nullptr);

    const QuickKeyStyle& style() const { return style_; }

    // Reads the rows of keys 1 to 43. False (the error shown, every key
    // without product, caption or picture of its own) when they cannot be read.
    bool load();
    // The screen closed: no key sells anything until the next load().
    void clear();

    bool hasRow(int key) const;
    QString barcode(int key) const;       // TBARKOD
    // TUSISMI in the style's case; empty without a row.
    QString caption(int key) const;
    // VERIYOLU; an empty or missing one is <home>/resim/resim.bmp.
    QString picturePath(int key) const;
    // The folder the picture assignment's file dialog opens in (a setting).
    QString pictureFolder() const;

    Group shownGroup() const { return group_; }

    // --- commands
    void press(int key);    // a picture key touched (1..style().buttons)
    void showSecondGroup(); // "ürünler 2": 22 to 35 instead of 36 to 40
    void showThirdGroup();  // "ürünler 3": 36 to 40 instead of 22 to 35
    // "Ürün Resmi Yükle": asks the key number and the picture file, stores the
    // file's path as the key's VERIYOLU (the row made when there is none; no
    // other row changes) and shows the picture on its button at once.
    void assignPicture();
    // "Resimli tuşlara ürün gir Resim Gir" (the product master): asks the key
    // number, its caption and its product's barcode (neither checked), stores
    // them as TUSISMI and TBARKOD of the key's row (made when there is none)
    // and, when a barcode was given, goes on as assignPicture() does for that
    // key. Returns the key, 0 for an empty answer, -1 for a number outside 1..43.
    int assignProduct();

    // The longest path VERIYOLU holds.
    static constexpr int kPathWidth = books::QuickKeyRows::kPathWidth;
    static constexpr int kCaptionWidth = books::QuickKeyRows::kCaptionWidth;
    static constexpr int kBarcodeWidth = books::QuickKeyRows::kBarcodeWidth;

Q_SIGNALS:
    void keysChanged();
    void pictureAssigned(int key);
    void enterPosted();
    void groupChanged();

private:
    struct Row {
        bool present = false;
        QString caption;
        QString barcode;
        QString path;
    };
    bool valid(int key) const { return key >= 1 && key <= kRows; }
    void readRows(int first, int last, QList<Row>& rows) const;
    // The key number asked as the picture commands ask it: the key, 0 for an
    // empty answer, -1 for one outside 1..43 (each said).
    int askKey();
    // A write of the key's row and the row read back, as one unit of work.
    bool writeKey(int key, const std::function<void(books::QuickKeyRows&)>& write);
    // The file dialog and the picture's path stored for the key.
    void pictureFor(int key);
    void stop();

    LineEngine& engine_;
    core::Settings& settings_;
    QuickKeyStyle style_;
    QList<Row> rows_; // index = key number
    Group group_ = Group::Second;
};

} // namespace checkout
