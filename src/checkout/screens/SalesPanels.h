#pragma once
// The panels that open over the main sales screen, each a frame with its
// heading and its close command: "Satışları İncele", "Çariler
// Tedarikçiler", "Stok İşlemleri", "Satış İşlemleri", "Ayarlar", the serial
// links' three (the scale, its settings, the cash register), "Tuş Takımı"
// and the line edit. The desk says which are shown; the screen places them.

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace checkout {

class DevicePanels;
struct SalesScreenKit;
enum class Panel;

class SalesPanels : public QObject {
    Q_OBJECT
public:
    // The frames are children of screen.
    SalesPanels(const SalesScreenKit& kit, QWidget& screen);

    QFrame* panel(Panel which) const;
    const QHash<int, QFrame*>& frames() const { return panels_; }
    DevicePanels* devicePanels() const { return devices_; }

    // The commands the rights offer now.
    void redraw();
    // The line edit panel shown: typing starts at its "Adedi".
    void focusLineEdit();

Q_SIGNALS:
    // A panel's size changed (the serial links' panels grow): the screen places them again.
    void sizeChanged();

private:
    // A panel with its heading and, at the heading's right, its close command
    // (hidePanel unless close is given); its commands go in rows 1.. of its grid.
    QFrame* addPanel(Panel which, const QString& title, const QString& closeCaption, int columns,
                     const std::function<void()>& close = {});
    void reports();
    void accounts();
    void stock();
    void sales();
    void settings();
    void devices();
    void keypad();
    void lineEdit();
    // "&Gün Sonu  yeni gün başlat" and "Gün Sonu Yap Yeni Gün Başlat": the
    // open-receipt checks, then the cash book's day end.
    void endDay();
    // A window of the stock panel, opened by name beside the screen; the panel goes.
    void openStockWindow(const QString& name);

    const SalesScreenKit& kit_;
    QWidget& screen_;
    QHash<int, QFrame*> panels_;
    DevicePanels* devices_ = nullptr;
    QPushButton* passwordChange_ = nullptr;
    QPushButton* printTools_ = nullptr; // "Fiş Basılsın" / "Fiş Basılmasın"
    QPushButton* suppliers_ = nullptr;
    QPushButton* customers_ = nullptr;
    QPushButton* goodsReceipt_ = nullptr;  // "Ürün adetlerini degiştir" (STOKGIRISI)
    QPushButton* productMaster_ = nullptr; // "&Stok ürün gir" (STOKGIRISI)
    QPushButton* stocktake_ = nullptr;     // "Stok Sayımı" (STOKGIRISI)
    QPushButton* priceLists_ = nullptr;    // "Fiyat Listesi Aktar" (STOKGIRISI)
    QList<QPushButton*> dayEnds_;
    QLineEdit* editQuantity_ = nullptr; // line edit panel: "Adedi"
    QLineEdit* editPrice_ = nullptr;    //                  "Fiyatı"
    QLineEdit* editName_ = nullptr;     //                  "Adı"
};

} // namespace checkout
