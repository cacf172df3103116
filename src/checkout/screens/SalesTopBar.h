#pragma once
// The main sales screen's top bar: the working date and the clock, the
// cashier, the receipt number, the price check, the backup and shelf-label
// programs, the window size and "KAPAT  ".

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace checkout {

struct SalesScreenKit;

class SalesTopBar : public QWidget {
    Q_OBJECT
public:
    SalesTopBar(const SalesScreenKit& kit, QWidget* parent);
    void redraw();

private:
    const SalesScreenKit& kit_;
    QLabel* date_ = nullptr;         // Label8
    QLabel* time_ = nullptr;         // Label7
    QLabel* cashier_ = nullptr;
    QLineEdit* receiptNo_ = nullptr; // Edt_FisNum, "Fis Numarasi"
    QPushButton* windowSize_ = nullptr;
};

} // namespace checkout
