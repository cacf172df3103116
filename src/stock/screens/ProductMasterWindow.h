#pragma once
// The product master window: the fields of one product in entry order (Enter
// moves on, the focused field yellow; digits only where the values are whole
// numbers; pick lists for "SATIŞ TÜRÜ", "KDV" and "Stok Grubu"), the
// product count, the stock value and the commands, every one on a key.
// Leaving "Stok Grubu" stores an open product. Four pictures repeat the
// commands beside them (the Kaydet one shows with "Kaydet"). Opened modally
// over the sales screen, a small window: when it closes (Kapat or Escape),
// after the desk's closing() re-read the sales screens' product lists, the
// screen's barcode field takes the keyboard back.

#include "stock/ProductMasterDesk.h"

#include "ui/screens/SmallWindow.h"

#include <QHash>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace stock {

class GroupDesk;
class GroupWindow;

class ProductMasterWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit ProductMasterWindow(ProductMasterDesk& desk, QWidget* parent = nullptr);
    ~ProductMasterWindow() override;

    ProductMasterDesk& desk() { return desk_; }
    QWidget* field(ProductMasterDesk::Field f) const { return fields_.value(int(f)); }

protected:
    void showEvent(QShowEvent* event) override;
    void closed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();
    void focusTo(ProductMasterDesk::Focus where, ProductMasterDesk::Field field);
    void left(ProductMasterDesk::Field field);
    void readGroups();

    ProductMasterDesk& desk_;
    ui::Prompter& prompter_;
    std::unique_ptr<GroupDesk> groupDesk_; // the group editor's, made with it
    GroupWindow* groupEditor_ = nullptr;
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
