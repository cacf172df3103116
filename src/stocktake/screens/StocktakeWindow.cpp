/*
 * Shows one StocktakeDesk on screen and turns keys, buttons and scans into calls on it. The window
 * keeps no stocktake data: its tables read the desk's lists in place, and redraw(), run on the
 * desk's changed() signal, brings every widget in line with the desk's state. A count is thus
 * changed through the desk and never by writing to a widget. build() has to run before the first
 * redraw(), and a timer that runs while the window is open fetches what the other tills have
 * scanned.
 */
#include "stocktake/screens/StocktakeWindow.h"

#include "core/Numbers.h"
#include "ui/screens/ProgressPanel.h"
#include "stocktake/screens/DifferenceReport.h"
#include "stocktake/screens/QtScanSound.h"
#include "ui/screens/Look.h"
#include "ui/screens/RowsModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace stocktake {

namespace {

QString stateWord(const books::Stocktake& s)
{
    switch (s.state) {
    case books::Stocktake::kOpen: return QStringLiteral("Açık");
    case books::Stocktake::kClosed: return QStringLiteral("Kapandı");
    // Every state other than open and closed is worded as cancelled, so a newly added state would
    // need its own case here.
    default: return QStringLiteral("İptal edildi");
    }
}

QTableView* grid(QWidget* parent, const QString& name)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    ui::setupGrid(view);
    return view;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setProperty("role", QStringLiteral("caption"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

StocktakeWindow::StocktakeWindow(StocktakeDesk& desk, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , desk_(desk)
{
    setWindowTitle(QStringLiteral("Stok Sayımı"));
    sound_ = std::make_unique<QtScanSound>(desk_.errorSound());
    // The desk stores just the address, while the window owns the sound. The desk must therefore
    // not be given scans once this window has been destroyed.
    desk_.setSound(*sound_);
    build();
    // Connected after build(), because redraw() uses the labels, models and buttons made there.
    connect(&desk_, &StocktakeDesk::changed, this, &StocktakeWindow::redraw);
    refresh_ = new QTimer(this);
    // Every ten seconds the counts of the other tills are read, but only while the window is
    // visible and a count is open. A modal dialog holds it back too: exec() runs its own event
    // loop in which this timer keeps firing, and the desk's lists would otherwise be replaced
    // behind the dialog.
    refresh_->setInterval(10000);
    connect(refresh_, &QTimer::timeout, this, [this] {
        if (isVisible() && desk_.counting() && !QApplication::activeModalWidget())
            desk_.refresh();
    });
    // Nothing has emitted changed() yet, so the first state is drawn by hand.
    redraw();
}

StocktakeWindow::~StocktakeWindow() = default;

// Makes a button and a window-wide key for the same action and writes the key into the label, as
// in "Yeni Sayım  (F2)". The caller places the returned button in a layout.
QPushButton* StocktakeWindow::command(const QString& caption, const std::function<void()>& run, QKeySequence key)
{
    auto* b = new QPushButton(QStringLiteral("%1  (%2)").arg(caption, key.toString(QKeySequence::NativeText)), this);
    b->setMinimumHeight(34);
    b->setAutoDefault(true);
    // run is captured by value: the parameter is a reference that is gone after this call, while
    // the button lives on.
    connect(b, &QPushButton::clicked, this, [run] { run(); });
    auto* s = new QShortcut(key, this);
    s->setContext(Qt::WindowShortcut);
    // The key goes through the button and not straight to run, so the enabled states that redraw()
    // sets hold for the keyboard as well as for the mouse.
    connect(s, &QShortcut::activated, this, [b] {
        if (b->isEnabled())
            b->click();
    });
    return b;
}

// Builds the window from top to bottom: name and details, entry fields, last scan, tables,
// buttons, progress. It sets no texts that depend on the count; those labels stay empty until
// redraw() fills them. Called once, from the constructor.
void StocktakeWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    root->setSpacing(8);

    auto* head = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("sayimAdi"));
    QFont big = title_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title_->setFont(big);
    details_ = new QLabel(this);
    details_->setObjectName(QStringLiteral("sayimBilgisi"));
    head->addWidget(title_);
    head->addSpacing(20);
    head->addWidget(details_, 1);
    root->addLayout(head);

    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Barkod"), this));
    barcode_ = new QLineEdit(this);
    barcode_->setObjectName(QStringLiteral("barkod"));
    barcode_->setMaxLength(40);
    barcode_->setMinimumHeight(36);
    QFont f = barcode_->font();
    f.setPointSize(f.pointSize() + 5);
    barcode_->setFont(f);
    entry->addWidget(barcode_, 3);
    entry->addSpacing(12);
    entry->addWidget(new QLabel(QStringLiteral("Miktar  (F4)"), this));
    quantity_ = new QLineEdit(this);
    quantity_->setObjectName(QStringLiteral("miktar"));
    quantity_->setMaxLength(14);
    quantity_->setMinimumHeight(36);
    quantity_->setFont(f);
    quantity_->setPlaceholderText(QStringLiteral("1 adet"));
    quantity_->setToolTip(QStringLiteral("Boş: 1 adet. Tartılan ürün: gram (750) ya da kg (1,5)."));
    entry->addWidget(quantity_, 1);
    root->addLayout(entry);
    // A scanner that ends its code with Return triggers the scan without a further key.
    connect(barcode_, &QLineEdit::returnPressed, this, &StocktakeWindow::scanTyped);
    // Return in the quantity field scans nothing; it moves on to the barcode. The usual order is
    // F4, the quantity, Return, then the scan that uses it.
    connect(quantity_, &QLineEdit::returnPressed, this, [this] { barcode_->setFocus(Qt::OtherFocusReason); });

    last_ = new QLabel(this);
    last_->setObjectName(QStringLiteral("sonOkutma"));
    last_->setMinimumHeight(34);
    QFont lf = last_->font();
    lf.setPointSize(lf.pointSize() + 4);
    lf.setBold(true);
    last_->setFont(lf);
    last_->setMargin(4);
    root->addWidget(last_);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    countedCaption_ = caption(QString(), this);
    left->addWidget(countedCaption_);
    // The counted products and the differences share one place, and redraw() picks the page by the
    // count's state.
    middle_ = new QStackedWidget(this);
    countedView_ = grid(middle_, QStringLiteral("sayilanlar"));
    differenceView_ = grid(middle_, QStringLiteral("farklar"));
    middle_->addWidget(countedView_);
    middle_->addWidget(differenceView_);
    left->addWidget(middle_, 1);
    body->addLayout(left, 3);

    // The side lists sit in a widget of their own so that redraw() can hide both, captions
    // included, in one call.
    side_ = new QWidget(this);
    auto* right = new QVBoxLayout(side_);
    right->setContentsMargins(0, 0, 0, 0);
    uncountedCaption_ = caption(QString(), side_);
    uncountedView_ = grid(side_, QStringLiteral("sayilmayanlar"));
    unknownCaption_ = caption(QString(), side_);
    unknownView_ = grid(side_, QStringLiteral("bilinmeyenler"));
    right->addWidget(uncountedCaption_);
    right->addWidget(uncountedView_, 3);
    right->addWidget(unknownCaption_);
    right->addWidget(unknownView_, 2);
    body->addWidget(side_, 2);
    root->addLayout(body, 1);

    // The cell functions below keep n by reference after build() has returned. That holds because
    // n names the shared instance and not an object local to this function.
    const core::Numbers& n = core::Numbers::instance();
    // Each model gets its captions (true marks the figure columns), a function for the number of
    // rows and one for a cell's text. Both functions read the desk's list at the moment of the
    // call, so no copy can go stale, but a list that changes needs a reset() of its model, which
    // redraw() does. The case numbers follow the order of the captions, and the last column is the
    // default.
    countedModel_ = new ui::RowsModel(
        {{QStringLiteral("Barkod")}, {QStringLiteral("Ürün Adı")}, {QStringLiteral("Sayılan"), true},
         {QStringLiteral("Okutma"), true}, {QStringLiteral("İlk okutmada stok"), true}, {QStringLiteral("Şimdiki stok"), true}},
        [this] { return int(desk_.counted().size()); },
        [this, &n](int r, int c) -> QString {
            const books::CountedProduct& p = desk_.counted()[r];
            switch (c) {
            case 0: return p.barcode;
            case 1: return p.name;
            case 2: return n.stockQuantity(p.counted, p.kind);
            case 3: return QString::number(p.scans);
            case 4: return n.stockQuantity(p.stockAtScan, p.kind);
            default: return n.stockQuantity(p.stockNow, p.kind);
            }
        },
        this);
    countedView_->setModel(countedModel_);
    // Same scheme for a closed count. Quantities are formatted with the kind stored in the row
    // itself, since weighed and piece products stand in the same list; the last column is money
    // and needs no kind.
    differenceModel_ = new ui::RowsModel(
        {{QStringLiteral("Barkod")}, {QStringLiteral("Ürün Adı")}, {QStringLiteral("Önceki"), true},
         {QStringLiteral("Sayılan"), true}, {QStringLiteral("Sayımda"), true}, {QStringLiteral("Fark"), true},
         {QStringLiteral("Sonraki"), true}, {QStringLiteral("Fark Değeri"), true}},
        [this] { return int(desk_.differences().size()); },
        [this, &n](int r, int c) -> QString {
            const books::Adjustment& a = desk_.differences()[r];
            switch (c) {
            case 0: return a.barcode;
            case 1: return a.name;
            case 2: return n.stockQuantity(a.before, a.kind);
            case 3: return n.stockQuantity(a.counted, a.kind);
            case 4: return n.stockQuantity(a.atScan, a.kind);
            case 5: return n.stockQuantity(a.difference, a.kind);
            case 6: return n.stockQuantity(a.after, a.kind);
            default: return n.money(a.value);
            }
        },
        this);
    differenceView_->setModel(differenceModel_);
    uncountedModel_ = new ui::RowsModel(
        {{QStringLiteral("Barkod")}, {QStringLiteral("Ürün Adı")}, {QStringLiteral("Stok"), true}},
        [this] { return int(desk_.uncounted().size()); },
        [this, &n](int r, int c) -> QString {
            const books::UncountedProduct& p = desk_.uncounted()[r];
            return c == 0 ? p.barcode : c == 1 ? p.name : n.stockQuantity(p.stock, p.kind);
        },
        this);
    uncountedView_->setModel(uncountedModel_);
    unknownModel_ = new ui::RowsModel(
        {{QStringLiteral("Barkod")}, {QStringLiteral("Miktar"), true}, {QStringLiteral("Okutma"), true},
         {QStringLiteral("Kasa")}},
        [this] { return int(desk_.unknown().size()); },
        [this, &n](int r, int c) -> QString {
            const books::UnknownBarcode& u = desk_.unknown()[r];
            return c == 0 ? u.barcode : c == 1 ? n.general(u.quantity) : c == 2 ? QString::number(u.scans) : u.till;
        },
        this);
    unknownView_->setModel(unknownModel_);
    // The name takes the room; the figures keep a width that fits them.
    for (QTableView* v : {countedView_, differenceView_, uncountedView_, unknownView_}) {
        v->horizontalHeader()->setStretchLastSection(false);
        // The column count comes from the model, so the models must be set on the views before
        // this loop runs.
        for (int c = 0; c < v->model()->columnCount(); ++c)
            v->setColumnWidth(c, c == 0 ? 130 : 105);
        v->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    countedView_->setColumnWidth(3, 70);
    countedView_->setColumnWidth(4, 150);
    unknownView_->setColumnWidth(2, 70);
    // This table has its barcode in column 0 and a quantity in column 1, so the stretch the loop
    // gave to column 1 is taken back and moved to the barcode.
    unknownView_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    unknownView_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto* commands = new QGridLayout;
    commands->setHorizontalSpacing(6);
    auto* fresh = command(QStringLiteral("Yeni Sayım"), [this] { newCount(); }, QKeySequence(Qt::Key_F2));
    auto* resume = command(QStringLiteral("Sayıma Devam"), [this] { resumeCount(); }, QKeySequence(Qt::Key_F3));
    auto* reread = command(QStringLiteral("Yenile"), [this] { desk_.refresh(); }, QKeySequence(Qt::Key_F5));
    auto* finish = command(QStringLiteral("Sayımı Bitir"), [this] { desk_.finish(); }, QKeySequence(Qt::Key_F8));
    print_ = command(QStringLiteral("Fark Listesi Yazdır"), [this] { printDifferences(); }, QKeySequence(Qt::Key_F9));
    export_ = command(QStringLiteral("Excel e Aktar"), [this] { desk_.exportDifferences(); }, QKeySequence(Qt::Key_F10));
    auto* leave = command(QStringLiteral("Beklet"), [this] { desk_.leave(); }, QKeySequence(Qt::Key_F11));
    auto* cancel = command(QStringLiteral("Sayımı İptal"), [this] { desk_.cancel(); }, QKeySequence(Qt::Key_F12));
    auto* shut = command(QStringLiteral("Kapat"), [this] { close(); }, QKeySequence(Qt::Key_Escape));
    const QList<QPushButton*> all{fresh, resume, reread, finish, print_, export_, leave, cancel, shut};
    // Five buttons to a row in the order of the list: export_ at index 5 lands in row 1, column 0,
    // and shut at index 8 in row 1, column 3.
    for (int i = 0; i < all.size(); ++i)
        commands->addWidget(all[i], i / 5, i % 5);
    // These act on an open count and are switched together in redraw(). print_ and export_ need a
    // closed one instead, while new, resume and close stay available in every state.
    countingOnly_ = {reread, finish, leave, cancel};
    root->addLayout(commands);
    auto* progress = new ui::ProgressPanel(this); // the export's
    root->addWidget(progress);
    // The desk keeps a pointer to the panel, which belongs to this window, so an export must not
    // run after the window is gone.
    desk_.setProgress(*progress);
    auto* toQuantity = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(toQuantity, &QShortcut::activated, this, [this] {
        quantity_->setFocus(Qt::OtherFocusReason);
        // With the old text selected, typing replaces it and does not add to it.
        quantity_->selectAll();
    });

    resize(1280, 720);
}

// Brings the whole window in line with the desk and can be called at any time after build(). It
// handles no count, an open, a closed and a cancelled one. It runs after every scan and every
// timed refresh, so it must not disturb what the user is typing.
void StocktakeWindow::redraw()
{
    const auto& s = desk_.current();
    const core::Numbers& n = core::Numbers::instance();
    if (!s) {
        title_->setText(QStringLiteral("Açık sayım yok"));
        details_->setText(QStringLiteral("Yeni bir sayım açın (F2) ya da açık bir sayıma devam edin (F3)."));
    } else {
        title_->setText(s->name);
        // All values go into a single arg() call, which fills the places in one pass. A group name
        // that itself contains "%2" is then shown as it is and not taken for a place to fill.
        QString d = QStringLiteral("Grup: %1     Durum: %2     Açan: %3, %4")
                        .arg(s->group.isEmpty() ? QStringLiteral("tüm ürünler") : s->group, stateWord(*s), s->openedBy,
                             s->opened.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        if (s->state != books::Stocktake::kOpen)
            d += QStringLiteral("     Kapatan: %1, %2").arg(s->finishedBy, s->finished.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        details_->setText(d);
    }
    const bool counting = desk_.counting();
    // s is tested first because the optional may be empty. A cancelled count is neither counting
    // nor closed: entry, print and export are all off for it, and the counted products stay in
    // view.
    const bool closed = s && s->state == books::Stocktake::kClosed;
    barcode_->setEnabled(counting);
    quantity_->setEnabled(counting);
    for (QPushButton* b : countingOnly_)
        b->setEnabled(counting);
    print_->setEnabled(closed);
    export_->setEnabled(closed);
    middle_->setCurrentWidget(closed ? differenceView_ : countedView_);
    // The lists of uncounted products and unknown barcodes help while counting; for a closed or
    // cancelled count their room goes to the main table.
    side_->setVisible(!s || s->state == books::Stocktake::kOpen);

    if (closed) {
        // The sum is taken afresh from the rows at each redraw, the same sum the printed list
        // shows as its total.
        double value = 0;
        for (const books::Adjustment& a : desk_.differences())
            value += a.value;
        countedCaption_->setText(QStringLiteral("Fark listesi: %1 ürün, fark değeri %2 TL")
                                     .arg(desk_.differences().size())
                                     .arg(n.money(value)));
    } else {
        countedCaption_->setText(QStringLiteral("Sayılanlar: %1 ürün").arg(desk_.counted().size()));
    }
    // The desk hands over the first 300 uncounted products at most but knows the full number. With
    // 450 left the caption says 450 and adds that the first 300 are shown; with 300 or fewer the
    // addition is dropped.
    uncountedCaption_->setText(desk_.uncountedTotal() > desk_.uncounted().size()
                                   ? QStringLiteral("Henüz sayılmayanlar: %1 ürün (ilk %2 gösteriliyor)")
                                         .arg(desk_.uncountedTotal())
                                         .arg(desk_.uncounted().size())
                                   : QStringLiteral("Henüz sayılmayanlar: %1 ürün").arg(desk_.uncountedTotal()));
    unknownCaption_->setText(QStringLiteral("Bilinmeyen barkodlar: %1").arg(desk_.unknown().size()));

    last_->setText(desk_.lastScan());
    // Green for a scan that counted and red for one that did not. With no text the style is
    // cleared too, so no coloured bar is left standing from an earlier scan.
    last_->setStyleSheet(desk_.lastScan().isEmpty()
                             ? QString()
                             : desk_.lastScanCounted() ? QStringLiteral("background: #2e7d32; color: white;")
                                                       : QStringLiteral("background: #c62828; color: white;"));
    // All four are reset whatever changed, as changed() does not say which list it was. This has
    // to come before the selection below, because a model reset clears the selection of its view.
    for (ui::RowsModel* m : {countedModel_, differenceModel_, uncountedModel_, unknownModel_})
        m->reset();
    if (desk_.lastRow() >= 0) {
        // lastRow() is a row of the desk's list; viewRow() turns it into the row on screen before
        // it is selected and scrolled to.
        const int shown = countedModel_->viewRow(desk_.lastRow());
        countedView_->selectRow(shown);
        countedView_->scrollTo(countedModel_->index(shown, 0));
    }
    // Puts the cursor back where the next scan is expected, for instance after a button was
    // clicked. The quantity field is left alone, or a timed refresh would take the cursor away in
    // the middle of typing.
    if (counting && isVisible() && !barcode_->hasFocus() && !quantity_->hasFocus())
        barcode_->setFocus(Qt::OtherFocusReason);
}

void StocktakeWindow::scanTyped()
{
    const QString text = barcode_->text();
    const QString quantity = quantity_->text();
    // Both fields are copied and emptied before the desk is called. scan() may stop to ask for a
    // weight, and old text left here would mix with the next barcode; a quantity left standing
    // would count again for the next product.
    barcode_->clear();
    quantity_->clear();
    desk_.scan(text, quantity);
    // A question asked during the scan may have taken the focus, so it is given back for the next
    // barcode.
    barcode_->setFocus(Qt::OtherFocusReason);
}

// Asks for a name and a group and passes them to the desk, which decides whether the count is new,
// joined or refused. The name is not checked here, and the outcome comes back through changed().
void StocktakeWindow::newCount()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Yeni Sayım"));
    auto* form = new QFormLayout(&dialog);
    auto* name = new QLineEdit(&dialog);
    name->setObjectName(QStringLiteral("sayimAdiGir"));
    name->setMaxLength(books::Stocktakes::kNameWidth);
    name->setPlaceholderText(QStringLiteral("Raf 3, Kasap, Tüm Mağaza ..."));
    auto* group = new QComboBox(&dialog);
    group->setObjectName(QStringLiteral("sayimGrubu"));
    // Each entry carries the group as its data, apart from the text shown. The first one carries
    // an empty string, which open() takes as every product, so its label can be reworded freely.
    group->addItem(QStringLiteral("(tüm ürünler)"), QString());
    for (const QString& g : desk_.groups())
        group->addItem(g, g);
    form->addRow(QStringLiteral("Sayımın adı"), name);
    form->addRow(QStringLiteral("Sayılan grup"), group);
    form->addRow(new QLabel(QStringLiteral("Aynı adla açık bir sayım varsa ona katılırsınız.\r"
                                           "Grup, sayılmayanlar listesini ve sıfırlanacak ürünleri belirler.")
                                .replace(u'\r', u'\n'),
                            &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Sayımı Aç"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(name, &QLineEdit::returnPressed, group, [group] { group->setFocus(); });
    if (dialog.exec() == QDialog::Accepted)
        desk_.open(name->text(), group->currentData().toString());
    barcode_->setFocus(Qt::OtherFocusReason);
}

// Lets the user pick a recent count, open or closed, and gives its key to the desk. redraw() then
// shows scanning or differences by the state of the count that was loaded.
void StocktakeWindow::resumeCount()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Sayıma Devam"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Açık sayımlar ve son kapanan sayımlar (fark listesi için):"), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("sayimlar"));
    for (const books::Stocktake& s : desk_.latestCounts()) {
        auto* item = new QListWidgetItem(QStringLiteral("%1   —   %2, %3%4")
                                             .arg(s.name, stateWord(s), s.opened.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                                  s.group.isEmpty() ? QString() : QStringLiteral(", grup ") + s.group),
                                         list);
        // The key travels with the item, since names cannot tell counts apart: a closed count and
        // a newer open one may share a name.
        item->setData(Qt::UserRole, s.id);
    }
    list->setCurrentRow(0);
    list->setMinimumSize(560, 300);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aç"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    // With no counts the list is empty and has no current item, so OK must then do nothing.
    if (dialog.exec() == QDialog::Accepted && list->currentItem())
        desk_.resume(list->currentItem()->data(Qt::UserRole).toLongLong());
    barcode_->setFocus(Qt::OtherFocusReason);
}

void StocktakeWindow::printDifferences()
{
    // current() is an optional that is dereferenced in the next line, so the state is checked here
    // and not left to the button being disabled.
    if (desk_.current() && desk_.current()->state == books::Stocktake::kClosed)
        previewDifferences(*desk_.current(), desk_.differences(), this);
}

void StocktakeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, such as a restore after minimising. The
    // desk is started when the program itself shows the window, so a restore does not run start()
    // again.
    if (!event->spontaneous()) {
        if (!desk_.start()) {
            // The window is still being shown at this point, so the close waits for the event
            // loop. The early return leaves the refresh timer stopped for a user who was refused.
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        refresh_->start();
        barcode_->setFocus(Qt::OtherFocusReason);
    }
}

void StocktakeWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The base class handles the event first, and timer and signal follow only when the close goes
    // through. A refused start() ends here as well; stopping a timer that never ran does nothing.
    if (event->isAccepted()) {
        refresh_->stop();
        Q_EMIT closed();
    }
}

} // namespace stocktake
