/*
 * Shows the desk's state and turns the user's input into calls on the desk; it keeps no list data
 * of its own. build() makes the widgets once, and from then on each changed() from the desk runs
 * redraw(), which refills them and ends in refilter(). That one picks the preview rows for the
 * grid as indices in shown_, through which the grid's model reads the desk. drawing_ is set while
 * widgets are filled by code, so that their handlers do not send those values back to the desk.
 */
#include "pricelist/screens/PriceListWindow.h"

#include "core/Numbers.h"
#include "ui/screens/Look.h"
#include "ui/screens/RowsModel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace pricelist {

namespace {

const QString kNotRead = QStringLiteral("(okunmasın)");

// Both prices are shown only when they differ as money in a changed row: 10 to 12.50 gives the two
// with an arrow, while 10 to 10 gives one, as when only the VAT moved. A new product has zeros for
// its old prices, so it must come with changed false.
QString beforeAfter(double before, double after, bool changed, const core::Numbers& n)
{
    return changed && !core::Numbers::sameMoney(before, after) ? n.money(before) + QStringLiteral(" → ") + n.money(after)
                                                               : n.money(after);
}

} // namespace

// The desk is held by reference and must outlive the window. redraw() is called once by hand,
// since the desk may already hold a list and will not signal again for it.
PriceListWindow::PriceListWindow(PriceListDesk& desk, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , desk_(desk)
{
    setWindowTitle(QStringLiteral("Fiyat Listesi Aktar"));
    build();
    connect(&desk_, &PriceListDesk::changed, this, &PriceListWindow::redraw);
    redraw();
}

PriceListWindow::~PriceListWindow() = default;

// Makes a button with its key in the caption, "Dosya Seç  (F2)". The key clicks the button instead
// of calling run itself, so both ways take one path and a disabled button would stop the key too.
QPushButton* PriceListWindow::command(const QString& caption, const std::function<void()>& run, QKeySequence key)
{
    auto* b = new QPushButton(QStringLiteral("%1  (%2)").arg(caption, key.toString(QKeySequence::NativeText)), this);
    b->setMinimumHeight(34);
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [run] { run(); });
    auto* s = new QShortcut(key, this);
    connect(s, &QShortcut::activated, b, &QPushButton::click);
    return b;
}

void PriceListWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    root->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->addWidget(command(QStringLiteral("Dosya Seç"), [this] { desk_.chooseFile(); }, QKeySequence(Qt::Key_F2)));
    file_ = new QLabel(this);
    file_->setObjectName(QStringLiteral("dosya"));
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(file_, 1);
    top->addWidget(new QLabel(QStringLiteral("Tedarikçi"), this));
    supplier_ = new QComboBox(this);
    supplier_->setObjectName(QStringLiteral("tedarikci"));
    // Has to come before lineEdit() is used below: a combo box that is not editable has none.
    supplier_->setEditable(true);
    supplier_->setMinimumWidth(260);
    // A typed name goes to the desk but is not added to the list, which holds the suppliers read
    // from the database.
    supplier_->setInsertPolicy(QComboBox::NoInsert);
    top->addWidget(supplier_);
    root->addLayout(top);
    // One choice can raise both signals, and editingFinished also comes when the field merely
    // loses focus. Passing on a name that has not changed would map the columns again and drop
    // choices not yet saved.
    auto supplierChosen = [this] {
        if (!drawing_ && supplier_->currentText().trimmed() != desk_.supplier())
            desk_.setSupplier(supplier_->currentText());
    };
    connect(supplier_, &QComboBox::activated, this, supplierChosen);
    connect(supplier_->lineEdit(), &QLineEdit::editingFinished, this, supplierChosen);

    auto* mapping = new QGroupBox(QStringLiteral("Sütunlar"), this);
    auto* grid = new QGridLayout(mapping);
    int i = 0;
    for (const Field f : kFields) {
        auto* choice = new QComboBox(mapping);
        choice->setObjectName(QStringLiteral("sutun") + keyOf(f));
        choice->setMinimumWidth(150);
        columns_.insert(f, choice);
        // Four fields to a line, each taking two grid rows, the label above its choice: the fifth
        // (i = 4) has its label in row 2 and its choice in row 3, column 0. The state label and
        // the save button take column 3 of those rows, so an eighth field would land on them.
        grid->addWidget(new QLabel(headerOf(f), mapping), (i / 4) * 2, i % 4);
        grid->addWidget(choice, (i / 4) * 2 + 1, i % 4);
        // The first entry means the field is not read, which the desk takes as an empty header.
        // The call leads back into redraw(), which refills this box but does not delete it.
        connect(choice, &QComboBox::activated, this, [this, f, choice] {
            if (!drawing_)
                desk_.setColumn(f, choice->currentIndex() <= 0 ? QString() : choice->currentText());
        });
        ++i;
    }
    mappingState_ = new QLabel(mapping);
    mappingState_->setObjectName(QStringLiteral("eslesme"));
    grid->addWidget(mappingState_, 2, 3);
    grid->addWidget(command(QStringLiteral("Eşleşmeyi Kaydet"), [this] { desk_.keepMapping(); }, QKeySequence(Qt::Key_F6)),
                    3, 3);
    root->addWidget(mapping);

    auto* middle = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ozet"));
    QFont big = summary_->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    summary_->setFont(big);
    middle->addWidget(summary_, 1);
    middle->addWidget(new QLabel(QStringLiteral("Göster  (F3)"), this));
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("goster"));
    // refilter() turns these positions into kinds, so the order here and in its table must change
    // together.
    filter_->addItems({QStringLiteral("Tümü"), QStringLiteral("Yeni ürünler"), QStringLiteral("Fiyatı değişenler"),
                       QStringLiteral("Aynı kalanlar"), QStringLiteral("Hatalı satırlar")});
    middle->addWidget(filter_);
    // Connected only after the items are in: adding the first one changes the index, and
    // refilter() would then use model_ before it exists.
    connect(filter_, &QComboBox::currentIndexChanged, this, &PriceListWindow::refilter);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] {
        filter_->setFocus(Qt::OtherFocusReason);
        filter_->showPopup();
    });
    root->addLayout(middle);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("satirlar"));
    ui::setupGrid(view_);
    const core::Numbers& n = core::Numbers::instance();
    model_ = new ui::RowsModel(
        {{QStringLiteral("Satır"), true}, {QStringLiteral("Durum")}, {QStringLiteral("Barkod")},
         {QStringLiteral("Ürün Adı")}, {QStringLiteral("Alış Fiyatı"), true}, {QStringLiteral("Satış Fiyatı"), true},
         {QStringLiteral("KDV"), true}, {QStringLiteral("Birim"), true}, {QStringLiteral("Açıklama")}},
        [this] { return int(shown_.size()); },
        [this, &n](int r, int c) -> QString {
            // r is a row of the grid, not of the list; shown_ gives the index in the preview, so
            // it has to be rebuilt whenever the preview is replaced.
            const ListRow& row = desk_.shown().rows[shown_[r]];
            // A row in error shows no prices, VAT or quantity; its reason takes the last column,
            // where other rows have their notes.
            const bool error = row.kind == ListRow::Kind::Error;
            const bool changed = row.kind == ListRow::Kind::Changed;
            switch (c) {
            case 0: return QString::number(row.line);
            case 1: return kindWord(row.kind);
            case 2: return row.barcode;
            case 3: return row.name;
            case 4: return error ? QString() : beforeAfter(row.before.buyPrice, row.after.buyPrice, changed, n);
            case 5: return error ? QString() : beforeAfter(row.before.sellPrice, row.after.sellPrice, changed, n);
            case 6: return error ? QString() : n.general(row.after.vat);
            case 7: return error || !row.after.package ? QString() : QString::number(*row.after.package);
            default: return error ? row.why : row.notes.join(QStringLiteral("; "));
            }
        },
        this);
    view_->setModel(model_);
    // One width for each column, in the order of the headings above; the product name then
    // stretches over the space left.
    const QList<int> widths{60, 80, 130, 260, 150, 150, 60, 60, 300};
    for (int c = 0; c < widths.size(); ++c)
        view_->setColumnWidth(c, widths[c]);
    view_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    root->addWidget(view_, 1);

    auto* commands = new QHBoxLayout;
    commands->addWidget(command(QStringLiteral("Önizle"), [this] { desk_.refreshPreview(); }, QKeySequence(Qt::Key_F5)));
    commands->addWidget(command(QStringLiteral("Uygula"), [this] { desk_.applyList(); }, QKeySequence(Qt::Key_F9)));
    commands->addStretch();
    commands->addWidget(command(QStringLiteral("Kapat"), [this] { close(); }, QKeySequence(Qt::Key_Escape)));
    root->addLayout(commands);
    resize(1280, 720);
}

void PriceListWindow::redraw()
{
    // Held until the last widget is filled, then released before refilter(), which sends nothing
    // to the desk.
    drawing_ = true;
    file_->setText(desk_.file().isEmpty() ? QStringLiteral("Dosya seçilmedi: .xlsx ya da .csv fiyat listesi seçin (F2).")
                                          : QFileInfo(desk_.file()).fileName() + QStringLiteral("   (") +
                                                (desk_.table().encoding.isEmpty() ? QStringLiteral("Excel")
                                                                                  : desk_.table().encoding) +
                                                QStringLiteral(")"));
    // Compared trimmed, so a blank the user has just typed at the end does not cause the text to
    // be rewritten.
    if (supplier_->currentText().trimmed() != desk_.supplier())
        supplier_->setEditText(desk_.supplier());
    for (const Field f : kFields) {
        QComboBox* c = columns_.value(f);
        c->clear();
        c->addItem(kNotRead);
        c->addItems(desk_.headers());
        const QString mapped = desk_.mapping().value(f);
        // Entry 0 is the "not read" choice, so headers are one further on: with Barkod and Fiyat,
        // a field mapped to Fiyat is 1 + 1 = 2. A header not found gives -1 + 1 = 0, told from an
        // unmapped field by its text.
        const int at = mapped.isEmpty() ? 0 : int(desk_.headers().indexOf(mapped)) + 1;
        if (at <= 0 && !mapped.isEmpty()) {
            c->addItem(mapped); // kept for the supplier, not in this file
            c->setCurrentIndex(c->count() - 1);
        } else {
            c->setCurrentIndex(qMax(0, at));
        }
    }
    mappingState_->setText(desk_.file().isEmpty() ? QString()
                           : desk_.mappingKept()  ? QStringLiteral("Tedarikçinin kayıtlı eşleşmesi")
                                                  : QStringLiteral("Kaydedilmemiş eşleşme"));
    const Preview& p = desk_.shown();
    // A list that could not be set against the products has no counts worth showing, so the reason
    // takes their place.
    if (!p.error.isEmpty())
        summary_->setText(p.error);
    else if (desk_.file().isEmpty())
        summary_->setText(QString());
    else
        summary_->setText(QStringLiteral("%1Yeni: %2     Değişen: %3     Aynı: %4     Hatalı: %5")
                              .arg(p.applied ? QStringLiteral("Uygulandı.  ") : QString())
                              .arg(p.newCount)
                              .arg(p.changedCount)
                              .arg(p.unchangedCount)
                              .arg(p.errorCount));
    drawing_ = false;
    refilter();
}

void PriceListWindow::refilter()
{
    static const ListRow::Kind kinds[] = {ListRow::Kind::New, ListRow::Kind::Changed, ListRow::Kind::Unchanged,
                                          ListRow::Kind::Error};
    shown_.clear();
    const int choice = filter_->currentIndex();
    const QList<ListRow>& rows = desk_.shown().rows;
    // Indices are kept and not copies of the rows. Choice 0 (or no choice) takes every row; choice
    // 2, changed prices, is kinds[1].
    for (int i = 0; i < rows.size(); ++i)
        if (choice <= 0 || rows[i].kind == kinds[choice - 1])
            shown_ << i;
    // The model asks for its row count and cells through shown_, so it is told only after the new
    // indices are complete.
    model_->reset();
}

void PriceListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system sends such an event when a minimised window comes back; the right and the
    // suppliers are looked at only when the program itself shows the window.
    if (event->spontaneous())
        return;
    if (!desk_.start()) {
        // Closed from the event loop, after the showing has finished, rather than from within it.
        // The return keeps the supplier query from running for a user without the right.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    drawing_ = true;
    // Clearing the box empties its text and adding items selects the first supplier, so the name
    // is put back afterwards.
    const QString current = supplier_->currentText();
    supplier_->clear();
    supplier_->addItems(desk_.suppliers());
    supplier_->setEditText(current);
    drawing_ = false;
}

} // namespace pricelist
