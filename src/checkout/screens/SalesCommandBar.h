#pragma once
// The foot of the main sales screen: the supervisor's totals band (the
// current cash-book row, in supervisor mode only), and the command bar: the
// quantity keys for the next line, the receipt's keys (each posts its key to
// the barcode field) and the buttons that open the panels.

#include <QFrame>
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
};

} // namespace checkout
