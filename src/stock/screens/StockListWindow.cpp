/*
 * Shows the product list and hands the user's actions to StockListDesk, which does the searching
 * and moves through the list. Edits in the two search fields go to the desk as they are typed, and
 * the desk answers with signals: currentChanged makes the window read the three product labels
 * again, clearSearch empties a field and focuses it. The navigator, the grid and its model share
 * the desk's list, so a move in one shows in the others. Keys and buttons that lead out of the
 * rows read so far go through the desk as well.
 */
#include "stock/screens/StockListWindow.h"

#include "core/Dataset.h"
#include "core/Text.h"
#include "ui/screens/DatasetModel.h"
#include "stock/screens/PictureButton.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"
#include "ui/Prompter.h"
#include "ui/screens/WindowPrint.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace stock {

using Search = StockListDesk::Search;

// The desk and its prompter are held by reference and must outlive the window. The order further
// down matters for the grid: its model is set before the column widths and the current row are
// tied to it.
StockListWindow::StockListWindow(StockListDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent)
    , desk_(desk)
    , prompter_(desk.prompter())
{
    setWindowTitle(QStringLiteral("Stok Listesi"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    root->setSpacing(8);

    // The current product, and the two searches beside it.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(10);
    top->setVerticalSpacing(6);
    // Adds one caption and its value label in columns 0 and 1 of the given row and returns the
    // value label, which redraw() fills later.
    auto shown = [&](const QString& caption, const char* name, int row, int width) {
        auto* c = new QLabel(caption, this);
        c->setProperty("role", QStringLiteral("caption"));
        auto* v = new QLabel(this);
        v->setObjectName(QString::fromLatin1(name));
        v->setFrameShape(QFrame::StyledPanel);
        v->setMinimumSize(width, 28);
        QFont f = v->font();
        f.setBold(true);
        v->setFont(f);
        top->addWidget(c, row, 0);
        top->addWidget(v, row, 1);
        return v;
    };
    barcode_ = shown(QStringLiteral("BARKOD NO"), "barkodNo", 0, 220);
    name_ = shown(QStringLiteral("ÜRÜN ADI"), "urunAdi", 1, 320);
    stock_ = shown(QStringLiteral("MEVCUTU"), "mevcutu", 2, 120);
    // Adds one search field with its caption in columns 3 and 4. Here width is the longest text in
    // characters, not a size in pixels. The buddy makes the caption's Alt letter focus the field;
    // a mouse click on a label does not follow the buddy, so the event filter handles that.
    auto field = [&](const QString& caption, const char* name, int width, int row) {
        auto* c = new QLabel(caption, this);
        c->setProperty("role", QStringLiteral("caption"));
        c->setCursor(Qt::PointingHandCursor);
        c->installEventFilter(this); // a click on the caption: the focus into its field
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(width);
        e->setMinimumWidth(260);
        c->setBuddy(e);
        top->addWidget(c, row, 3);
        top->addWidget(e, row, 4);
        return std::pair{c, e};
    };
    std::tie(nameCaption_, nameSearch_) = field(QStringLiteral("&Ada Göre Ara"), "adaGoreAra", StockListDesk::kNameWidth, 0);
    std::tie(barcodeCaption_, barcodeSearch_) =
        field(QStringLiteral("&Bakoda Göre Ara"), "barkodaGoreAra", StockListDesk::kBarcodeWidth, 1);
    top->setColumnMinimumWidth(2, 30);
    top->setColumnStretch(5, 1);
    root->addLayout(top);

    // textEdited fires only for the user's typing, so the setText() below does not call this
    // handler again. setText() also moves the cursor to the end; without putting it back, a letter
    // typed in the middle of a word would send the next one to the end.
    connect(nameSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = core::text::upper(text); // typed letters become capitals
        if (upper != text) {
            const int at = nameSearch_->cursorPosition();
            nameSearch_->setText(upper);
            nameSearch_->setCursorPosition(at);
        }
        desk_.searchChanged(Search::Name, upper);
    });
    connect(barcodeSearch_, &QLineEdit::textEdited, this,
            [this](const QString& text) { desk_.searchChanged(Search::Barcode, text); });
    connect(nameSearch_, &QLineEdit::returnPressed, this, [this] { desk_.nameEntered(nameSearch_->text()); });
    // No text is passed here: the desk has already received each edit of this field through
    // searchChanged().
    connect(barcodeSearch_, &QLineEdit::returnPressed, &desk_, &StockListDesk::barcodeEntered);
    // clear() does not emit textEdited, so emptying the field this way starts no new search.
    connect(&desk_, &StockListDesk::clearSearch, this, [this](Search f) {
        search(f)->clear();
        search(f)->setFocus(Qt::OtherFocusReason);
    });
    connect(&desk_, &StockListDesk::currentChanged, this, &StockListWindow::redraw);

    // The navigator above the grid; the grid fetches its rows in pages.
    auto* navigator = new ui::Navigator(desk_.list(), prompter_, ui::Navigator::All | ui::Navigator::Cancel, this);
    navigator->setObjectName(QStringLiteral("navigator"));
    // The list may show only its part from a found product on: these moves read it where they lead.
    navigator->setAction(ui::Navigator::First, [this] { desk_.first(); });
    navigator->setAction(ui::Navigator::Prior, [this] { desk_.prior(); });
    navigator->setAction(ui::Navigator::Last, [this] { desk_.last(); });
    root->addWidget(navigator);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("stoklar"));
    ui::setupGrid(grid_);
    auto* model = new ui::DatasetModel(desk_.list(), StockListDesk::columns(), this);
    connect(model, &ui::DatasetModel::failed, this,
            [this](const QString& m) { prompter_.message(m, QString(), ui::Icon::Error); });
    grid_->setModel(model);
    ui::applyColumnWidths(grid_, *model);
    // Must come after setModel(), which gives the view a new selection model; a binding made
    // earlier would listen to the old one.
    ui::bindCurrentRow(grid_, desk_.list());
    grid_->installEventFilter(this); // Up at the top of a part of the list, Ctrl+Home, Ctrl+End
    root->addWidget(grid_, 1);

    auto* commands = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Yazdır"), this);
    print->setObjectName(QStringLiteral("yazdir"));
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setObjectName(QStringLiteral("kapat"));
    QToolButton* picture = closePicture(this);
    for (QPushButton* b : {print, close}) {
        b->setMinimumHeight(34);
        b->setAutoDefault(true);
    }
    commands->addWidget(print);
    commands->addStretch(1);
    commands->addWidget(picture);
    commands->addWidget(close);
    root->addLayout(commands);
    connect(print, &QPushButton::clicked, this, [this] { ui::printWindowImage(this); });
    // The button, the picture and Escape all take the same way out through QWidget::close, so
    // whatever happens on closing happens for each of them.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(picture, &QToolButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(1280, 700);
}

StockListWindow::~StockListWindow() = default;

// Maps the desk's search kind to its field; a value other than Name gives the barcode field.
QLineEdit* StockListWindow::search(Search field) const
{
    return field == Search::Name ? nameSearch_ : barcodeSearch_;
}

void StockListWindow::redraw()
{
    barcode_->setText(desk_.barcode());
    name_->setText(desk_.name());
    stock_->setText(desk_.stock());
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. The desk starts only when the program itself shows the window, so a restore does not
// disturb the search and position.
void StockListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        desk_.start();
}

// Sees events of the two captions and the grid before they do. Returning true keeps the event from
// the widget, so the grid does not make its own move after the desk has made one.
bool StockListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == nameCaption_ || watched == barcodeCaption_)) {
        (watched == nameCaption_ ? nameSearch_ : barcodeSearch_)->setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        // The grid may hold only the part of the list from a found product
        // on: the keys that lead above it, to the first or to the last row
        // read the list there, as the navigator's buttons do.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tests only the Ctrl bit, so Ctrl+Shift+Home and Ctrl+Shift+End are taken as well.
        const bool control = key->modifiers() & Qt::ControlModifier;
        if (control && key->key() == Qt::Key_Home) {
            desk_.first();
            return true;
        }
        if (control && key->key() == Qt::Key_End) {
            desk_.last();
            return true;
        }
        // The row is -1 when the grid has no current row, and that counts as the top too. From row
        // 0 of a partial list Up goes to the desk; from row 3 both keys stay with the grid, which
        // moves within the rows it has.
        if (desk_.isPart() && grid_->currentIndex().row() <= 0
            && (key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp)) {
            desk_.prior();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stock
