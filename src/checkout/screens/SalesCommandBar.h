#pragma once
// The foot of the main sales screen: the supervisor's totals band (the
// current cash-book row, in supervisor mode only), and the command bar: the
// quantity keys for the next line, the receipt's keys (each posts its key to
// the barcode field) and the buttons that open the panels.

#include <QFrame>
#include <QList>
#include <QWidget>

class QLabel;

namespace checkout {

struct SalesScreenKit;

class SalesTotalsBand : public QFrame {
    Q_OBJECT
public:
    SalesTotalsBand(const SalesScreenKit& kit, QWidget* parent);
    void redraw();

private:
    const SalesScreenKit& kit_;
    QLabel* total_ = nullptr;
    QLabel* profit_ = nullptr;
    QLabel* collections_ = nullptr;
    QLabel* payments_ = nullptr;
};

class SalesCommandBar : public QWidget {
    Q_OBJECT
public:
    SalesCommandBar(const SalesScreenKit& kit, QWidget* parent);

    // The keys no panel may cover: the quantity keys for the next line, and
    // the closing keys (F8, F7, F6, F2, "Karısık Tahsilat").
    const QList<QWidget*>& quantityKeys() const { return quantityKeys_; }
    const QList<QWidget*>& closingKeys() const { return closingKeys_; }

private:
    QList<QWidget*> quantityKeys_;
    QList<QWidget*> closingKeys_;
};

} // namespace checkout
