/*
 * Shows whichever product list the desk currently holds and offers the commands that act on it. A
 * list command only calls showList(); the desk answers with listChanged, and rebind() then
 * replaces the grid's model and the navigator as a pair, since both refer to the dataset of one
 * list. Export runs in the desk and reports to the progress panel handed over in the constructor,
 * while printing works on the window itself. Each showing starts the desk again.
 */
#include "stock/screens/ProductListWindow.h"

#include "core/Dataset.h"
#include "stock/ProductListDesk.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"
#include "ui/screens/ProgressPanel.h"
#include "ui/Prompter.h"
#include "ui/screens/WindowPrint.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

using List = ProductListDesk::List;

ProductListWindow::ProductListWindow(ProductListDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent, GivesBack::OnClose), desk_(desk), prompter_(desk.prompter())
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Excel e Aktar "));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    root->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* modeCaption = new QLabel(QStringLiteral("İşlem Şekli"), this);
    modeCaption->setProperty("role", QStringLiteral("caption"));
    mode_ = new QLabel(this);
    mode_->setObjectName(QStringLiteral("islemSekli"));
    QFont bold = mode_->font();
    bold.setBold(true);
    mode_->setFont(bold);
    // Measured after the bold font is set, with 12 pixels to spare, so the progress panel beside
    // it does not shift when a shorter mode word is shown.
    mode_->setMinimumWidth(mode_->fontMetrics().horizontalAdvance(QStringLiteral("Barkod sırasına göre")) + 12);
    // The export's progress: reading the list, then writing it, with "İptal".
    progress_ = new ui::ProgressPanel(this);
    // Handed over during construction, before any button can call exportList().
    desk_.setProgress(*progress_);
    top->addWidget(modeCaption);
    top->addWidget(mode_);
    top->addSpacing(16);
    top->addWidget(progress_, 1);
    root->addLayout(top);

    // Two rows of commands: the lists, then what is done with the shown one.
    auto* lists = new QHBoxLayout;
    auto* actions = new QHBoxLayout;
    lists->setSpacing(6);
    actions->setSpacing(6);
    // The button's handler runs long after the constructor has returned, so it takes the list by
    // value; only this helper itself may capture by reference.
    auto listCommand = [&](const QString& caption, const QString& name, List list) {
        lists->addWidget(command(caption, name, [this, list] { desk_.showList(list); }));
    };
    listCommand(QStringLiteral("Tüm Ürünler"), QStringLiteral("tumUrunler"), List::All);
    listCommand(QStringLiteral("Tartılarak satılan ürünler genel"), QStringLiteral("tartilarak"), List::Weighed);
    listCommand(QStringLiteral("Barkod sırasına göre"), QStringLiteral("barkodSirasi"), List::ByBarcode);
    listCommand(QStringLiteral("Minumumstoksayısının altındakiler"), QStringLiteral("minimumAlti"),
                List::BelowMinimum);
    lists->addStretch(1);
    actions->addWidget(command(QStringLiteral("Excelle Aktar"), QStringLiteral("excelleAktar"),
                               [this] { desk_.exportList(); }));
    actions->addWidget(command(QStringLiteral("Boş Excel Sayfası"), QStringLiteral("bosExcel"),
                               [this] { desk_.emptyWorkbook(); }));
    actions->addWidget(command(QStringLiteral("Yazdır"), QStringLiteral("yazdir"),
                               [this] { ui::printWindowImage(this); }));
    actions->addWidget(command(QStringLiteral("Yazıcı özellikleri"), QStringLiteral("yaziciOzellikleri"),
                               [this] { ui::printerSetup(this); }));
    actions->addStretch(1);
    actions->addWidget(command(QStringLiteral("Kapat"), QStringLiteral("kapat"), [this] { close(); }));
    root->addLayout(lists);
    root->addLayout(actions);

    // Kept as a member because rebind() puts each new navigator into it, above the grid.
    gridBox_ = new QVBoxLayout;
    gridBox_->setSpacing(4);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("liste"));
    ui::setupGrid(grid_);
    grid_->setTabKeyNavigation(false); // Tab leaves the grid for the commands; the arrows move in it
    gridBox_->addWidget(grid_, 1);
    root->addLayout(gridBox_, 1);

    connect(&desk_, &ProductListDesk::listChanged, this, &ProductListWindow::rebind);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(1300, 700);
}

QPushButton* ProductListWindow::command(const QString& caption, const QString& name,
                                        const std::function<void()>& run)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(true); // Enter on the focused button runs it
    b->setMinimumHeight(32);
    // The function is copied into the connection, because the reference passed in ends with the
    // call.
    connect(b, &QPushButton::clicked, this, [run] { run(); });
    return b;
}

void ProductListWindow::rebind()
{
    mode_->setText(desk_.mode());
    // The old model and navigator go with the list they showed.
    QAbstractItemModel* old = grid_->model();
    // Deleting the navigator also takes it out of the layout, so the next one stands alone above
    // the grid. The pointer is cleared because no new navigator follows when the desk has no list.
    delete navigator_;
    navigator_ = nullptr;
    if (core::Dataset* ds = desk_.list()) {
        auto* model = new ui::DatasetModel(*ds, desk_.columns(), this);
        connect(model, &ui::DatasetModel::failed, this,
                [this](const QString& m) { prompter_.message(m, QString(), ui::Icon::Error); });
        grid_->setModel(model);
        ui::applyColumnWidths(grid_, *model);
        // setModel() gives the view a new selection model, so what ties the current row to the
        // dataset has to be set up again for each list, and after that call.
        ui::bindCurrentRow(grid_, *ds);
        grid_->scrollToTop(); // a new list shows from its first row
        // A negative position means there is no current row, and nothing is selected then.
        if (ds->position() >= 0)
            grid_->setCurrentIndex(model->index(ds->position(), 0));
        auto* nav = new ui::Navigator(*ds, prompter_, ui::Navigator::All, this);
        nav->setObjectName(QStringLiteral("navigator"));
        gridBox_->insertWidget(0, nav);
        navigator_ = nav;
    } else {
        // An empty model takes the place of the list, so the grid lets go of the old model before
        // that is deleted below.
        grid_->setModel(new QStandardItemModel(0, 0, this));
    }
    // The view does not own its model, so replaced ones would pile up until the window closes. The
    // deletion comes after setModel(), as the grid must not point to a deleted model, and the
    // parent test limits it to models made here. On the first call there is no old model.
    if (old && old->parent() == this)
        delete old; // it would follow a list that is gone
}

void ProductListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A restore by the window system is left out, since it would run the opening list again and
    // lose the user's place.
    if (!event->spontaneous()) {
        desk_.start();
        grid_->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace stock
