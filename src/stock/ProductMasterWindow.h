#pragma once
// The product master window: the fields of one product in entry order (Enter
// moves on, the focused field yellow; digits only where the values are whole
// numbers; pick lists for "SATIŞ TÜRÜ", "KDV" and "Stok Grubu"), the
// product count, the stock value and the commands, every one on a key.
// Leaving "Stok Grubu" stores an open product. Four pictures repeat the
// commands beside them (the Kaydet one shows with "Kaydet"). Opened modally
// over the sales screen; closed() when it closes (Kapat or Escape), after the
// desk's closing() re-read the sales screens' product lists.

#include "stock/ProductMasterDesk.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace stock {

class ProductMasterWindow : public QWidget {
    Q_OBJECT
public:
    ProductMasterWindow(fb::Connection& connection, ui::Prompter& prompter, ProductMasterDesk::QuickKeyAssignment assignQuickKey,
                        QWidget* parent = nullptr);

    ProductMasterDesk& desk() { return desk_; }
    QWidget* field(ProductMasterDesk::Field f) const { return fields_.value(int(f)); }

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();
    void focusTo(ProductMasterDesk::Focus where, ProductMasterDesk::Field field);
    void left(ProductMasterDesk::Field field);
    void readGroups();

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    ProductMasterDesk desk_;
    class GroupWindow* groupEditor_ = nullptr;
    bool leaving_ = false;
    QHash<int, QWidget*> fields_;
    QLabel* lastEntry_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* value_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* groups_ = nullptr;
    QPushButton* quickKey_ = nullptr;
    QPushButton* close_ = nullptr;
    QToolButton* savePicture_ = nullptr;
};

} // namespace stock
