/*
 * Shows the label list in a grid and turns typing, shortcuts and clicks into calls on the desk,
 * which owns the list. Control runs in a loop: a handler calls the desk, the desk emits changed(),
 * and redraw() brings the grid, the layout fields and the summary line up to date from the desk's
 * state. Sorting the grid leaves the desk's order alone, so row numbers are translated by
 * deskRow() and viewRow() on the way between the two. Preview and printing use a document that
 * holds the labels as they were when it was made, so the desk is refreshed before one is created.
 */
#include "LabelWindow.h"
#include "core/Text.h"
#include "ui/screens/GridOrder.h"

#include "core/Numbers.h"
#include "ui/screens/Look.h"
#include "ui/screens/PagePreview.h"
#include "ui/screens/QtPrompter.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace etiket {

namespace {

// The captions in headerData() and the widths in the window's constructor are arrays in this same
// order, so a new column needs an entry in both. Columns stays last, as it serves as their number.
enum Column { BarcodeColumn, Name, Price, PackageColumn, UnitPriceColumn, Since, Domestic, Count, Columns };

QString moneyText(double v)
{
    return core::Numbers::instance().money(v);
}

} // namespace

// The list of labels as the grid shows it; count, package and domestic mark
// are edited in place, through the desk. A header click sorts the rows shown
// (texts in Turkish order, numbers by value); deskRow() tells which of the
// desk's rows a grid row is.
class LabelListModel : public QAbstractTableModel {
public:
    explicit LabelListModel(LabelDesk& desk) : desk_(desk) {}

    // The desk's rows as they are now: an edit that changed no row count
    // keeps the rows (and an editor being closed) in place.
    void refresh()
    {
        const int rows = int(desk_.rows().size());
        // The sort order is not worked out again here: a row whose sorted value was just edited
        // stays where it is until the next header click or a change in the number of rows.
        if (rows == shown_) {
            if (rows > 0)
                Q_EMIT dataChanged(index(0, 0), index(rows - 1, Columns - 1));
            return;
        }
        // The number of rows and order_ must change together inside the reset, since the view may
        // ask for any cell once it ends.
        beginResetModel();
        shown_ = rows;
        arrange();
        endResetModel();
    }

    // While unsorted, grid and desk rows are the same. With order_ holding 2, 0, 1, grid row 0 is
    // desk row 2. A row out of range comes back unchanged, so -1 stays -1 and the desk ignores it.
    int deskRow(int row) const { return sortColumn_ < 0 || row < 0 || row >= int(order_.size()) ? row : order_[size_t(row)]; }
    int viewRow(int row) const
    {
        if (sortColumn_ < 0)
            return row;
        // The reverse of deskRow(), found by a linear search; -1 means that the desk row is not in
        // the grid's order yet.
        const auto it = std::find(order_.begin(), order_.end(), row);
        return it == order_.end() ? -1 : int(it - order_.begin());
    }

    void sort(int column, Qt::SortOrder order) override
    {
        Q_EMIT layoutAboutToBeChanged();
        // The view's current cell and selection are persistent indexes. They are noted as desk
        // rows before the sort column changes, because deskRow() depends on the old order, and are
        // then moved to wherever those rows land, so the selection follows its products.
        const QModelIndexList before = persistentIndexList();
        std::vector<int> rows;
        for (const QModelIndex& i : before)
            rows.push_back(deskRow(i.row()));
        // A column outside the grid, such as the -1 Qt uses for no sorting, brings back the desk's
        // own order.
        sortColumn_ = column >= 0 && column < Columns ? column : -1;
        sortOrder_ = order;
        arrange();
        QModelIndexList after;
        for (size_t k = 0; k < rows.size(); ++k)
            after << index(viewRow(rows[k]), before[int(k)].column());
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shown_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == ui::kSortOrderRole)
            return section == sortColumn_ ? QVariant(int(sortOrder_)) : QVariant();
        // The caption also answers for the column's key, so changing a caption changes that key as
        // well.
        if (role != Qt::DisplayRole && role != ui::kColumnKeyRole)
            return {};
        static const char* const captions[] = {"Barkod", "Ürün Adı", "Fiyat", "Paket", "Birim Fiyat",
                                               "Fiyat Tarihi", "Yerli Üretim", "Adet"};
        return QString::fromUtf8(captions[section]);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == Count || index.column() == PackageColumn)
            f |= Qt::ItemIsEditable;
        if (index.column() == Domestic)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The view asks for rows up to shown_, not up to the desk's present count, so refresh()
        // has to follow a change of the desk's list before cells are read again.
        const LabelDesk::Row& row = desk_.rows().at(deskRow(index.row()));
        const Product& p = row.product;
        if (role == Qt::TextAlignmentRole) {
            if (index.column() == Price || index.column() == UnitPriceColumn || index.column() == Count)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (role == Qt::CheckStateRole && index.column() == Domestic)
            return p.domestic ? Qt::Checked : Qt::Unchecked;
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        switch (index.column()) {
        case BarcodeColumn: return p.weighed ? QStringLiteral("%1 (terazi)").arg(p.barcode) : p.barcode;
        case Name: return p.name;
        case Price: return moneyText(p.price) + (p.weighed ? QStringLiteral(" /kg") : QString());
        // A weighed product displays a fixed word in place of its package, but the editor still
        // opens on the package text itself.
        case PackageColumn:
            return p.weighed && role == Qt::DisplayRole ? QStringLiteral("tartılı")
                                                        : p.package.text(core::Numbers::instance());
        case UnitPriceColumn:
            // unitPrice() may give no value, and the cell then stays empty instead of showing a
            // zero.
            if (const auto u = unitPrice(p.price, p.package, p.weighed))
                return moneyText(u->value) + u' ' + u->unit;
            return QString();
        case Since: return p.priceSince.isValid() ? p.priceSince.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        case Domestic: return QString(); // its check box says it
        case Count: return role == Qt::EditRole ? QVariant(row.count) : QVariant(QString::number(row.count));
        }
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (index.column() == Domestic && role == Qt::CheckStateRole) {
            // The desk reports no result for this edit. If the save fails, its changed() signal
            // has the box drawn again from the stored value.
            desk_.setDomestic(deskRow(index.row()), value.toInt() == Qt::Checked);
            return true;
        }
        if (role != Qt::EditRole)
            return false;
        if (index.column() == Count) {
            bool ok = false;
            const qint64 n = core::Numbers::readWhole(value.toString(), &ok);
            // The number is clamped before it is narrowed to int, just wide enough to stay
            // recognisably wrong: 5000000000 becomes 1000 and -7 becomes -1. Text that is no
            // number becomes 0. The desk refuses all three with its message, so no wrapped value
            // can pass as a valid count.
            return desk_.setCount(deskRow(index.row()), ok ? int(std::clamp<qint64>(n, -1, LabelDesk::kMaxCount + 1)) : 0);
        }
        if (index.column() == PackageColumn)
            return desk_.setPackage(deskRow(index.row()), value.toString());
        return false;
    }

private:
    // What a row is sorted by: its number where the column is one, else its text.
    QVariant key(int row, int column) const
    {
        // The row here is a desk row, not a grid row, since the grid's order is what is being
        // worked out.
        const Product& p = desk_.rows().at(row).product;
        switch (column) {
        case Price: return p.price;
        case UnitPriceColumn:
            if (const auto u = unitPrice(p.price, p.package, p.weighed))
                return u->value;
            return QVariant();
        case Since: return p.priceSince;
        // As numbers, products without the mark (0) come before those with it (1) in ascending
        // order.
        case Domestic: return int(p.domestic);
        case Count: return desk_.rows().at(row).count;
        default: return cell(row, column);
        }
    }
    QString cell(int row, int column) const
    {
        const Product& p = desk_.rows().at(row).product;
        switch (column) {
        // The bare barcode is compared, without the suffix that data() appends for weighed
        // products.
        case BarcodeColumn: return p.barcode;
        case Name: return p.name;
        case PackageColumn: return p.weighed ? QStringLiteral("tartılı") : p.package.text(core::Numbers::instance());
        default: return {};
        }
    }
    void arrange()
    {
        const int n = int(desk_.rows().size());
        order_.resize(size_t(n));
        // Starts from the desk's order: 0, 1, 2 and so on. Unsorted, that is already the result;
        // sorted, it decides between rows that compare equal.
        std::iota(order_.begin(), order_.end(), 0);
        if (sortColumn_ < 0)
            return;
        auto less = [&](int a, int b) {
            const QVariant x = key(a, sortColumn_);
            const QVariant y = key(b, sortColumn_);
            // Text goes through core::text::compare() for its language's letter order; numbers and
            // dates compare by value, so 9 comes before 10.
            if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString)
                return core::text::compare(x.toString(), y.toString()) < 0;
            return QVariant::compare(x, y) == QPartialOrdering::Less;
        };
        // Descending order swaps the arguments and does not negate the result. A negated test
        // would call equal rows less than each other, which a sort does not allow. Equal rows keep
        // the desk's order in both directions.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](int a, int b) { return sortOrder_ == Qt::AscendingOrder ? less(a, b) : less(b, a); });
    }

    LabelDesk& desk_;
    // The number of rows last announced to the view, which may lag behind the desk until refresh()
    // runs.
    int shown_ = 0;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::vector<int> order_; // desk row per grid row
};

// The name search's findings.
class FoundModel : public QAbstractTableModel {
public:
    void setProducts(QList<Product> products)
    {
        beginResetModel();
        products_ = std::move(products);
        // A column chosen for an earlier search still applies, so new findings appear already
        // sorted by it.
        arrange();
        endResetModel();
    }
    const QList<Product>& products() const { return products_; }
    // A header click: the findings in the column's order (names in Turkish order).
    void sort(int column, Qt::SortOrder order) override
    {
        Q_EMIT layoutAboutToBeChanged();
        sortColumn_ = column;
        sortOrder_ = order;
        arrange();
        Q_EMIT layoutChanged();
    }

private:
    void arrange()
    {
        const int column = sortColumn_;
        const Qt::SortOrder order = sortOrder_;
        // Until a header has been clicked, the findings stay in the order the search gave them.
        if (column < 0)
            return;
        auto less = [column](const Product& a, const Product& b) {
            if (column == 2)
                return a.price < b.price;
            return core::text::compare(column == 0 ? a.barcode : a.name, column == 0 ? b.barcode : b.name) < 0;
        };
        // The products themselves are moved, unlike in the label list, so a row of this grid is
        // directly an index into products().
        std::stable_sort(products_.begin(), products_.end(), [&](const Product& a, const Product& b) {
            return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
        });
    }

public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(products_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == ui::kSortOrderRole)
            return section == sortColumn_ ? QVariant(int(sortOrder_)) : QVariant();
        if (role != Qt::DisplayRole && role != ui::kColumnKeyRole)
            return {};
        return section == 0 ? QStringLiteral("Barkod") : section == 1 ? QStringLiteral("Ürün Adı") : QStringLiteral("Fiyat");
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Product& p = products_.at(index.row());
        if (role == Qt::TextAlignmentRole)
            return int((index.column() == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        return index.column() == 0 ? p.barcode : index.column() == 1 ? p.name : moneyText(p.price);
    }

private:
    QList<Product> products_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

namespace {

// The labels as the preview shows them; what the printer takes is recorded.
class LabelDocument : public ui::report::PagedDocument {
public:
    // The labels are copied out of the desk here and stay fixed while the document lives. Later
    // changes of the list do not reach them, so the prices must be current beforehand.
    LabelDocument(LabelDesk& desk) : desk_(desk), sheet_(desk.labels()) {}
    QPageLayout pageLayout() const override { return sheet_.pageLayout(); }
    int pages() const override { return sheet_.pageCount(); }
    void drawPage(int page, QPaintDevice& image) const override { sheet_.drawPage(page, image); }
    void print(QPrinter& printer) override
    {
        // Nothing is recorded when a page could not be drawn. What is recorded comes from the
        // desk's rows at this moment, not from the copy, so the list must not change while the
        // document is open.
        if (sheet_.render(printer))
            desk_.recordPrinted();
    }

private:
    LabelDesk& desk_;
    LabelSheet sheet_;
};

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus); // every command has its key; the focus stays in the fields
    return b;
}

} // namespace

LabelWindow::LabelWindow(LabelDesk& desk, const QString& home, QWidget* parent)
    : QWidget(parent), desk_(desk), home_(home)
{
    setWindowTitle(QStringLiteral("Raf Etiketi"));
    resize(1280, 720);

    barcode_ = new QLineEdit(this);
    barcode_->setObjectName(QStringLiteral("barcode"));
    barcode_->setMaxLength(40);
    barcode_->setPlaceholderText(QStringLiteral("Barkodu okutun ya da yazıp Enter'a basın"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setMaxLength(32);
    search_->setPlaceholderText(QStringLiteral("Ürün adından bir parça, Enter"));
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("group"));
    group_->setMinimumWidth(220);

    auto* groupButton = button(QStringLiteral("Gruptaki Ürünler  (F4)"), this);
    auto* changedButton = button(QStringLiteral("Fiyatı Değişenler  (F5)"), this);
    auto* allButton = button(QStringLiteral("Tüm Ürünler  (F6)"), this);

    auto* pick = new QGridLayout;
    // The buddy link makes the letter marked with & in a caption move the focus to its field when
    // pressed with Alt.
    auto caption = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setProperty("role", "caption");
        l->setBuddy(buddy);
        return l;
    };
    pick->addWidget(caption(QStringLiteral("&Barkod  (F2)"), barcode_), 0, 0);
    pick->addWidget(barcode_, 0, 1);
    pick->addWidget(caption(QStringLiteral("&Ada Göre Ara  (F3)"), search_), 0, 2);
    pick->addWidget(search_, 0, 3);
    pick->addWidget(caption(QStringLiteral("Stok &Grubu"), group_), 1, 0);
    pick->addWidget(group_, 1, 1);
    auto* fillButtons = new QHBoxLayout;
    fillButtons->addWidget(groupButton);
    fillButtons->addWidget(changedButton);
    fillButtons->addWidget(allButton);
    fillButtons->addStretch(1);
    pick->addLayout(fillButtons, 1, 2, 1, 2);
    pick->setColumnStretch(1, 1);
    pick->setColumnStretch(3, 1);

    model_ = new LabelListModel(desk_);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setModel(model_);
    ui::setupGrid(list_);
    // Any key starts editing, so typing a digit on the count column begins a new count. Plus,
    // minus and Delete never get that far while the grid has the focus, as the event filter takes
    // them first.
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    // Every column in sight beside the findings at 1376 x 768; the name takes what is left.
    const int widths[] = {130, 250, 95, 85, 125, 100, 95, 60};
    for (int c = 0; c < Columns; ++c)
        list_->setColumnWidth(c, widths[c]);
    // Stretching overrides the width just set for the name; the other columns keep theirs.
    list_->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    list_->horizontalHeader()->setMinimumSectionSize(50);
    list_->installEventFilter(this);

    foundModel_ = new FoundModel;
    found_ = new QTableView(this);
    found_->setObjectName(QStringLiteral("found"));
    found_->setModel(foundModel_);
    ui::setupGrid(found_);
    found_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    found_->setColumnWidth(0, 120);
    found_->setColumnWidth(2, 75);
    found_->installEventFilter(this);
    connect(found_, &QTableView::doubleClicked, this, [this] { addFound(); });
    foundPanel_ = new QGroupBox(QStringLiteral("Bulunan ürünler (Enter: listeye ekle, Esc: kapat)"), this);
    auto* foundBox = new QVBoxLayout(foundPanel_);
    foundBox->addWidget(found_);
    foundPanel_->setFixedWidth(380);
    foundPanel_->hide();

    auto* lists = new QHBoxLayout;
    lists->addWidget(list_, 1);
    lists->addWidget(foundPanel_);

    layout_ = new QComboBox(this);
    layout_->setObjectName(QStringLiteral("layout"));
    // The item shows the layout's caption and carries its name as data. The name is what
    // layoutChosen() passes to the desk and what redraw() looks up. The box is filled before its
    // signal is connected, so filling it chooses no layout.
    for (const QString& name : Sheet::names())
        layout_->addItem(Sheet::preset(name).caption, name);
    auto* sheetBox = new QGroupBox(QStringLiteral("Sayfa Düzeni"), this);
    auto* sheetRow = new QHBoxLayout(sheetBox);
    sheetRow->addWidget(layout_);
    // This order (top, bottom, left, right, horizontal gap, vertical gap) is repeated by the
    // values in redraw() and by the indexes in spacingEdited(); the three must change together.
    const char* const spacingCaptions[] = {"Üst", "Alt", "Sol", "Sağ", "Yatay aralık", "Dikey aralık"};
    for (int i = 0; i < 6; ++i) {
        spacing_[i] = new QDoubleSpinBox(this);
        spacing_[i]->setObjectName(QStringLiteral("spacing%1").arg(i));
        spacing_[i]->setRange(0, 60);
        spacing_[i]->setDecimals(1);
        spacing_[i]->setSingleStep(0.5);
        spacing_[i]->setSuffix(QStringLiteral(" mm"));
        // Without this the value would be reported at each keystroke, and a half-typed number
        // would be applied, remembered or refused with a message before the user was done.
        spacing_[i]->setKeyboardTracking(false);
        spacing_[i]->setLocale(core::Numbers::instance().locale());
        sheetRow->addWidget(caption(QString::fromUtf8(spacingCaptions[i]), spacing_[i]));
        sheetRow->addWidget(spacing_[i]);
        connect(spacing_[i], &QDoubleSpinBox::valueChanged, this, [this] { spacingEdited(); });
    }
    sheetRow->addStretch(1);
    connect(layout_, &QComboBox::currentIndexChanged, this, [this] { layoutChosen(); });

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setProperty("role", "caption");

    auto* removeButton = button(QStringLiteral("Satırı Sil  (Del)"), this);
    auto* clearButton = button(QStringLiteral("Listeyi Boşalt"), this);
    auto* previewButton = button(QStringLiteral("Önizleme  (F9)"), this);
    auto* printButton = button(QStringLiteral("Yazdır  (Ctrl+P)"), this);
    auto* pdfButton = button(QStringLiteral("PDF Kaydet  (F10)"), this);
    auto* closeButton = button(QStringLiteral("Kapat  (Esc)"), this);
    auto* commands = new QHBoxLayout;
    commands->addWidget(summary_, 1);
    for (QPushButton* b : {removeButton, clearButton, previewButton, printButton, pdfButton, closeButton})
        commands->addWidget(b);

    auto* box = new QVBoxLayout(this);
    box->addLayout(pick);
    box->addLayout(lists, 1);
    box->addWidget(sheetBox);
    box->addLayout(commands);

    connect(barcode_, &QLineEdit::returnPressed, this, [this] { scanTyped(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { searchTyped(); });
    connect(groupButton, &QPushButton::clicked, this, [this] { addGroup(); });
    connect(changedButton, &QPushButton::clicked, this, [this] { desk_.addChanged(); });
    connect(allButton, &QPushButton::clicked, this, [this] { desk_.addAll(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeRow(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { desk_.clear(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { showPreview(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(pdfButton, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // The shortcuts work wherever the focus is in the window. The sequence and the action vary;
    // the window owns the shortcut objects.
    auto key = [this](const QKeySequence& sequence, auto run) {
        auto* s = new QShortcut(sequence, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, run);
    };
    key(QKeySequence(Qt::Key_F2), [this] { barcode_->setFocus(); barcode_->selectAll(); });
    key(QKeySequence(Qt::Key_F3), [this] { search_->setFocus(); search_->selectAll(); });
    key(QKeySequence(Qt::Key_F4), [this] { addGroup(); });
    key(QKeySequence(Qt::Key_F5), [this] { desk_.addChanged(); });
    key(QKeySequence(Qt::Key_F6), [this] { desk_.addAll(); });
    key(QKeySequence(Qt::Key_F9), [this] { showPreview(); });
    key(QKeySequence::Print, [this] { print(); });
    key(QKeySequence(Qt::Key_F10), [this] { savePdf(); });
    // Escape steps back one level at a time: it first closes the findings and returns to the
    // search field, and closes the window only when they are already hidden.
    key(QKeySequence(Qt::Key_Escape), [this] {
        if (foundPanel_->isVisible()) {
            foundPanel_->hide();
            search_->setFocus();
        } else {
            close();
        }
    });

    // The desk may have been filled before this window existed, so the first drawing is called
    // directly and does not wait for a signal.
    connect(&desk_, &LabelDesk::changed, this, [this] { redraw(); });
    redraw();
    barcode_->setFocus();
}

LabelWindow::~LabelWindow()
{
    delete foundModel_;
}

int LabelWindow::currentRow() const
{
    // Returns a desk row, ready to pass to the desk whatever the grid's sorting, or -1 when no
    // cell is current.
    const QModelIndex i = list_->currentIndex();
    return i.isValid() ? model_->deskRow(i.row()) : -1;
}

void LabelWindow::redraw()
{
    // Setting the layout box and the spacing fields below fires their signals. With the flag up
    // their handlers return at once; otherwise half-updated values would be written back to the
    // desk, whose changed() would start another redraw inside this one. An early return added to
    // this method would have to lower the flag.
    redrawing_ = true;
    // The position is noted before the model refreshes, because a reset clears the current cell.
    const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1; // the grid's row
    const int column = std::max(0, list_->currentIndex().column());
    model_->refresh();
    const int rows = model_->rowCount();
    const int now = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
    // Keeps the cursor at the same grid position, or at the nearest one left: after the last of 5
    // rows is removed, row 4 becomes row 3. With no earlier position (-1) the first row is taken.
    if (rows > 0 && now != std::clamp(row, 0, rows - 1))
        list_->setCurrentIndex(model_->index(std::clamp(row, 0, rows - 1), column));

    // Refilling the box loses its selection, so the chosen group is looked up again by its text.
    // If that group is gone, the box stays on its first entry.
    const QString wanted = group_->currentText();
    group_->clear();
    group_->addItems(desk_.groups());
    if (const int i = group_->findText(wanted); i >= 0)
        group_->setCurrentIndex(i);

    const Sheet& s = desk_.sheet();
    // A layout name that is not in the box gives -1, which is raised to the first entry.
    layout_->setCurrentIndex(std::max(0, layout_->findData(s.name)));
    const double values[] = {s.margins.top(), s.margins.bottom(), s.margins.left(), s.margins.right(), s.gapX, s.gapY};
    for (int i = 0; i < 6; ++i) {
        spacing_[i]->setValue(values[i]);
        // The desk refuses spacing for a roll, so the fields are locked while one is chosen.
        spacing_[i]->setEnabled(!s.roll);
    }

    // The counts come from the same class that draws the pages, so they agree with the output. An
    // empty list is the exception: pageCount() gives 1 there, and the summary says 0.
    const LabelSheet labels = desk_.labels();
    const QSizeF size = s.labelSize();
    summary_->setText(QStringLiteral("%1 ürün, %2 etiket, %3 sayfa  ·  etiket %4 × %5 mm")
                          .arg(desk_.rows().size())
                          .arg(labels.labelCount())
                          .arg(desk_.rows().isEmpty() ? 0 : labels.pageCount())
                          .arg(core::Numbers::instance().format(size.width(), QStringLiteral("0.#")),
                               core::Numbers::instance().format(size.height(), QStringLiteral("0.#"))));
    setWindowTitle(desk_.shopName().isEmpty() ? QStringLiteral("Raf Etiketi")
                                              : QStringLiteral("Raf Etiketi - %1").arg(desk_.shopName()));
    redrawing_ = false;
}

void LabelWindow::layoutChosen()
{
    if (redrawing_)
        return;
    desk_.setSheet(layout_->currentData().toString());
}

void LabelWindow::spacingEdited()
{
    if (redrawing_)
        return;
    // QMarginsF takes left, top, right, bottom, while the fields begin with top and bottom, hence
    // the indexes 2, 0, 3, 1.
    desk_.setSpacing(QMarginsF(spacing_[2]->value(), spacing_[0]->value(), spacing_[3]->value(), spacing_[1]->value()),
                     spacing_[4]->value(), spacing_[5]->value());
}

void LabelWindow::scanTyped()
{
    const QString typed = barcode_->text();
    // Cleared before the lookup, so the next scan starts in an empty field even when this one
    // finds nothing.
    barcode_->clear();
    if (typed.trimmed().isEmpty())
        return;
    // By the time scan() returns, its signal has run redraw(), so a new row is already in the
    // model and viewRow() can find it.
    if (desk_.scan(typed)) {
        // The row scanned is the current one, so that +, - or a typed count change it.
        for (int r = 0; r < int(desk_.rows().size()); ++r)
            if (desk_.rows()[r].product.barcode == typed.trimmed()
                || core::text::sameIgnoringCase(desk_.rows()[r].product.barcode, typed.trimmed()))
                list_->setCurrentIndex(model_->index(model_->viewRow(r), Count));
    }
    barcode_->setFocus();
}

void LabelWindow::searchTyped()
{
    const QList<Product> found = desk_.search(search_->text());
    foundModel_->setProducts(found);
    // Findings of an earlier search are hidden as well, so the panel never shows products that do
    // not match the present text.
    if (found.isEmpty()) {
        foundPanel_->hide();
        ui::QtPrompter(this).message(QStringLiteral("Adında \"%1\" geçen ürün bulunamadı.").arg(search_->text().trimmed()),
                                     LabelDesk::kTitle, ui::Icon::Information);
        return;
    }
    foundPanel_->show();
    // With the first finding current and the focus in its grid, Enter adds it without further
    // steps.
    found_->setCurrentIndex(foundModel_->index(0, 1));
    found_->setFocus();
}

void LabelWindow::addFound()
{
    const QModelIndex i = found_->currentIndex();
    if (!i.isValid())
        return;
    // A product already listed is skipped without a message and keeps its count; the cursor moves
    // on either way, so repeated Enter walks down the findings.
    desk_.add(foundModel_->products().at(i.row()));
    // The next finding is ready for another Enter.
    if (i.row() + 1 < foundModel_->rowCount())
        found_->setCurrentIndex(foundModel_->index(i.row() + 1, 1));
}

void LabelWindow::addGroup()
{
    if (group_->currentText().isEmpty()) {
        ui::QtPrompter(this).message(QStringLiteral("Önce bir stok grubu seçin."), LabelDesk::kTitle,
                                     ui::Icon::Information);
        group_->setFocus();
        return;
    }
    desk_.addGroup(group_->currentText());
}

void LabelWindow::removeRow()
{
    // With no current row this passes -1, which the desk ignores.
    desk_.remove(currentRow());
}

void LabelWindow::changeCount(int by)
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int count = desk_.rows()[row].count + by;
    // A step beyond the limits is dropped here, so holding minus at 1 does nothing, whereas a
    // typed count out of range gets the desk's message.
    if (count >= 1 && count <= LabelDesk::kMaxCount)
        desk_.setCount(row, count);
}

void LabelWindow::showPreview()
{
    if (desk_.rows().isEmpty()) {
        ui::QtPrompter(this).message(QStringLiteral("Listede etiket yok."), LabelDesk::kTitle, ui::Icon::Information);
        return;
    }
    // The document copies the labels when it is made, so the prices are read again before that. If
    // they cannot be read, the desk has said so and no preview opens.
    if (!desk_.refresh())
        return;
    ui::report::PagePreview preview(std::make_shared<LabelDocument>(desk_), this,
                                    QStringLiteral("Raf Etiketi - Önizleme"));
    preview.resize(size());
    preview.exec();
}

void LabelWindow::print()
{
    if (desk_.rows().isEmpty()) {
        ui::QtPrompter(this).message(QStringLiteral("Listede etiket yok."), LabelDesk::kTitle, ui::Icon::Information);
        return;
    }
    if (!desk_.refresh())
        return;
    // Made before the dialog so that the dialog opens with the labels' own paper size. render()
    // sets that layout once more after the dialog, whatever paper was picked there. Cancelling
    // prints nothing and records nothing.
    LabelDocument document(desk_);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document.pageLayout());
    printer.setDocName(QStringLiteral("Raf Etiketleri"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        document.print(printer);
}

void LabelWindow::savePdf()
{
    if (desk_.rows().isEmpty()) {
        ui::QtPrompter(this).message(QStringLiteral("Listede etiket yok."), LabelDesk::kTitle, ui::Icon::Information);
        return;
    }
    // The time in the suggested name, down to the minute, keeps files saved at different times
    // apart.
    const QString suggested = QDir(home_).filePath(
        QStringLiteral("etiket-%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm"))));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Etiketleri PDF olarak kaydet"), suggested,
                                                      QStringLiteral("PDF dosyası (*.pdf)"));
    if (path.isEmpty())
        return;
    // No refresh is needed here, as writePdf() reads the products again itself. It also reports
    // its own failures, so only success is announced.
    if (desk_.writePdf(path))
        ui::QtPrompter(this).message(QStringLiteral("%1 etiket kaydedildi:\r%2")
                                         .arg(desk_.labelCount())
                                         .arg(QDir::toNativeSeparators(path)),
                                     LabelDesk::kTitle, ui::Icon::Information);
}

bool LabelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true keeps the key from the grid, which would otherwise open an editor with the
    // plus or minus typed into it. Other keys fall through to the grid's usual handling.
    if (watched == list_) { // an editor open in it has the keys itself
        switch (key->key()) {
        case Qt::Key_Delete: removeRow(); return true;
        case Qt::Key_Plus: changeCount(+1); return true;
        case Qt::Key_Minus: changeCount(-1); return true;
        default: break;
        }
    }
    // Return and the keypad's Enter are separate key codes, so both are tested.
    if (watched == found_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        addFound();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace etiket
