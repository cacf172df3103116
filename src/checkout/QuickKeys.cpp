/*
 * Keeps the product keys of a sales screen in memory and turns a touch into barcode text plus a
 * request for Enter. load() fills rows_ from the database, the lookups and press() read that copy
 * alone, and clear() empties it. The assignment commands ask through the engine's prompter and
 * store through writeKey(), which renews a single entry of the copy once its write has succeeded.
 * They end by giving the focus back to the barcode field, while signals tell the screen what to
 * redraw.
 */
#include "checkout/QuickKeys.h"
#include "books/QuickKeyRows.h"

#include "checkout/LineEngine.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"

namespace checkout {

QuickKeyStyle QuickKeyStyle::mainScreen()
{
    return {};
}

QuickKeyStyle QuickKeyStyle::fastSale()
{
    QuickKeyStyle s;
    s.buttons = 31;
    s.groups = false;
    s.upperCaptions = false;
    s.appendToField = true;
    return s;
}

// rows_ has one entry more than there are keys, so that a key number is its own index; entry 0
// stays unused and valid() keeps it out of reach.
QuickKeys::QuickKeys(LineEngine& engine, core::Settings& settings, QuickKeyStyle style, QObject* parent)
    : QObject(parent), engine_(engine), settings_(settings), style_(style), rows_(kRows + 1)
{
}

// The rows of keys first to last into rows (index = key number).
void QuickKeys::readRows(int first, int last, QList<Row>& rows) const
{
    for (const books::QuickKeyRow& k : books::QuickKeyRows(engine_.connection()).read(first, last))
        rows[k.key] = Row{true, k.caption, k.barcode, k.path};
}

bool QuickKeys::load()
{
    QList<Row> rows(kRows + 1);
    bool read = true;
    try {
        readRows(1, kRows, rows);
    } catch (const fb::Error& e) {
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
        read = false;
    }
    // A failed read still replaces rows_, with a list of absent keys, so no barcode from an
    // earlier load stays sellable.
    rows_ = rows;
    group_ = Group::Second;
    Q_EMIT groupChanged();
    Q_EMIT keysChanged();
    return read;
}

void QuickKeys::clear()
{
    rows_ = QList<Row>(kRows + 1);
    Q_EMIT keysChanged();
}

bool QuickKeys::hasRow(int key) const
{
    return valid(key) && rows_[key].present;
}

QString QuickKeys::barcode(int key) const
{
    return valid(key) ? rows_[key].barcode : QString();
}

QString QuickKeys::caption(int key) const
{
    if (!valid(key))
        return QString();
    return style_.upperCaptions ? core::text::upper(rows_[key].caption) : core::text::lower(rows_[key].caption);
}

QString QuickKeys::picturePath(int key) const
{
    // A path of blanks counts as empty after trimming, and a key outside 1 to 43 gets the same
    // default picture.
    const QString path = valid(key) ? rows_[key].path.trimmed() : QString();
    return path.isEmpty() ? settings_.homeFile(QStringLiteral("resim/resim.bmp")) : path;
}

QString QuickKeys::pictureFolder() const
{
    return settings_.pictureFolder();
}

void QuickKeys::press(int key)
{
    // The field is written before the key is checked, so on the main screen a touch on an empty
    // key still clears it. With "2" in the field and "869" on the key, appendToField leaves
    // "2869", the other style "869".
    const QString held = style_.appendToField ? engine_.barcode() : QString();
    engine_.setBarcode(held);
    Q_EMIT engine_.focusBarcode();
    const QString code = barcode(key);
    if (key > style_.buttons || code.isEmpty())
        return; // no product on this key: nothing to sell, and no other key's
    engine_.setBarcode(held + code);
    Q_EMIT engine_.focusBarcode();
    Q_EMIT enterPosted();
}

void QuickKeys::showSecondGroup()
{
    group_ = Group::Second;
    Q_EMIT groupChanged();
    Q_EMIT engine_.focusBarcode();
}

void QuickKeys::showThirdGroup()
{
    group_ = Group::Third;
    Q_EMIT groupChanged();
    Q_EMIT engine_.focusBarcode();
}

void QuickKeys::stop()
{
    Q_EMIT engine_.focusBarcode();
}

int QuickKeys::askKey()
{
    ui::Prompter& ask = engine_.prompter();
    const QString answer = ask.input(QStringLiteral("hızlı satış tuşu no gir"), QStringLiteral("tuş no"));
    if (answer.isEmpty()) {
        ask.message(QStringLiteral("tuş noyu boş geçemezsiniz"));
        return 0;
    }
    const qint64 key = core::Numbers::readWhole(answer);
    // Compared while still 64 bits wide, so a huge number cannot wrap into the range when it
    // becomes an int. A typed 0 gives -1, not the 0 of an empty answer.
    if (key < 1 || key > kRows) {
        ask.message(QStringLiteral(" hızlısatış tuşlarına ait  barkodlar 1 ile 43 arasıdır kullanamazsınız!"));
        return -1;
    }
    return int(key);
}

bool QuickKeys::writeKey(int k, const std::function<void(books::QuickKeyRows&)>& write)
{
    QList<Row> rows(kRows + 1);
    try {
        fb::Connection& c = engine_.connection();
        c.work([&] {
            books::QuickKeyRows keys(c);
            write(keys);
            readRows(k, k, rows); // the row as it stands now
        });
    } catch (const fb::Error& e) {
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
        return false;
    }
    // Reached only when the unit went through; a failed write leaves the key as the screen shows
    // it.
    rows_[k] = rows[k];
    return true;
}

void QuickKeys::assignPicture()
{
    const int k = askKey();
    if (k > 0)
        pictureFor(k);
    stop();
}

int QuickKeys::assignProduct()
{
    const int k = askKey();
    if (k <= 0) {
        stop();
        return k;
    }
    ui::Prompter& ask = engine_.prompter();
    const QString caption = ask.input(QStringLiteral("hızlı satış tuşu ismi "), QStringLiteral("isim"));
    const QString barcode = ask.input(QStringLiteral("barkod no gir"), QStringLiteral("barkod"));
    // The row of the key is made when there is none; no other row changes.
    if (!writeKey(k, [&](books::QuickKeyRows& keys) { keys.setProduct(k, caption, barcode); })) {
        // writeKey() has shown the error. The number is returned all the same: it tells which key
        // was asked for, not that it was stored.
        stop();
        return k;
    }
    // Sent before the picture is asked for, so the new caption shows even when the file dialog is
    // cancelled.
    Q_EMIT keysChanged();
    if (!barcode.isEmpty()) {
        ask.message(QStringLiteral("şimdi hızlı satış tuşuna resim girilicek "));
        pictureFor(k);
    }
    stop();
    return k;
}

void QuickKeys::pictureFor(int k)
{
    ui::Prompter& ask = engine_.prompter();
    const QString path = ask.openFile(QStringLiteral("Resim seç"), pictureFolder(), QStringLiteral("Bmp resim|*.bmp"));
    if (path.isEmpty()) {
        ask.message(QStringLiteral("Geçerli bir resim dosyası seçmediniz. işlem iptal edilecek"));
        engine_.setBarcode(QString());
        return;
    }
    ask.message(path);
    // A path the column cannot hold whole would be stored cut: a key pointing nowhere.
    if (path.size() > kPathWidth) {
        ask.message(QStringLiteral("Resim dosyasının yolu %1 karakterden uzun, kaydedilmedi. "
                                   "Resmi daha kısa yollu bir klasöre koyup yeniden seçin.")
                        .arg(kPathWidth));
        return;
    }
    if (!core::text::fitsCodePage(path)) {
        ask.message(QStringLiteral("Resim dosyasının yolunda veritabanının yazamadığı bir harf var, kaydedilmedi."));
        return;
    }
    if (!writeKey(k, [&](books::QuickKeyRows& keys) { keys.setPicture(k, path); }))
        return;
    // Keys above the style's last button keep their path but have nothing to redraw, such as 43 on
    // the main screen or 32 on the fast-sale screen.
    if (k <= style_.buttons)
        Q_EMIT pictureAssigned(k);
}

} // namespace checkout
