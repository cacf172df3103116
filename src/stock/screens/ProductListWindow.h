#pragma once
// The product lists window "Excel e Aktar ": the mode word beside "İşlem
// Şekli", the list commands, "Excelle Aktar" with its progress bar (and
// "İptal"), "Boş
// Excel Sayfası", "Yazdır", "Yazıcı özellikleri" and "Kapat" (also Escape),
// and the shown list in a grid under its record navigator, fetched in pages
// as it scrolls. Tab walks the commands; Enter or Space runs the one with the
// focus. Each showing runs the opening list again.

#include "ui/screens/SmallWindow.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace ui {
class ProgressPanel;
class Prompter;
} // namespace ui

namespace stock {

class ProductListDesk;

class ProductListWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    // Modal over the product master.
    explicit ProductListWindow(ProductListDesk& desk, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    ui::ProgressPanel* progress() const { return progress_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* command(const QString& caption, const QString& name, const std::function<void()>& run);
    void rebind();

    ProductListDesk& desk_;
    ui::Prompter& prompter_;
    QLabel* mode_ = nullptr;
    ui::ProgressPanel* progress_ = nullptr;
    QTableView* grid_ = nullptr;
    QWidget* navigator_ = nullptr;
    QVBoxLayout* gridBox_ = nullptr;
};

} // namespace stock
