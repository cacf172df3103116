#pragma once
// The label program's window: the barcode field (a scanner types into it
// and ends with Enter), the name search and its findings, the group list and
// the commands that fill the list of labels, the list itself (count, package
// and domestic mark editable in place, rows removable), the layout with its
// margins and gaps, and the preview, the printer and PDF. It holds no rule:
// every command is the desk's.
//
// Keys: F2 the barcode field, F3 the name search, F4 the group's products,
// F5 the products whose price changed, F6 every product, Del the row,
// + and - the row's count, F9 the preview, Ctrl+P the printer, F10 PDF, Esc closes.

#include "LabelDesk.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace etiket {

class LabelListModel;
class FoundModel;

class LabelWindow : public QWidget {
    Q_OBJECT
public:
    LabelWindow(LabelDesk& desk, const QString& home, QWidget* parent = nullptr);
    ~LabelWindow() override;

    // The commands behind the buttons and keys.
    void scanTyped();
    void searchTyped();
    void addFound();
    void addGroup();
    void removeRow();
    void changeCount(int by);
    void showPreview();
    void print();
    void savePdf();

    QLineEdit* barcodeField() const { return barcode_; }
    QLineEdit* searchField() const { return search_; }
    QTableView* list() const { return list_; }
    QTableView* found() const { return found_; }
    QLabel* summary() const { return summary_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void layoutChosen();
    void spacingEdited();
    int currentRow() const;

    LabelDesk& desk_;
    QString home_;
    LabelListModel* model_ = nullptr;
    FoundModel* foundModel_ = nullptr;
    QLineEdit* barcode_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* group_ = nullptr;
    QTableView* list_ = nullptr;
    QTableView* found_ = nullptr;
    QWidget* foundPanel_ = nullptr;
    QComboBox* layout_ = nullptr;
    QDoubleSpinBox* spacing_[6] = {};
    QLabel* summary_ = nullptr;
    bool redrawing_ = false;
};

} // namespace etiket
