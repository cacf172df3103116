/*
 * Shows the sales day by day on the shared journal frame, with a stacked chart beside the grid.
 * The buttons call the desk; its stateChanged brings control back to refresh, which redraws the
 * chart from the desk's days. Keys pressed in the grid are caught by an event filter and turned
 * into desk calls that change a cell or delete a row. The window is registered as the desk's
 * printout for as long as it exists, so the desk must outlive it.
 */
#include "cash/screens/DaySalesWindow.h"

#include "cash/screens/Charts.h"
#include "cash/reports/Lists.h"

#include "ui/screens/DatasetModel.h"
#include "ui/Prompter.h"

#include <QChartView>
#include <QKeyEvent>
#include <QTableView>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cash {

DaySalesWindow::DaySalesWindow(DaySalesDesk& desk, QWidget* parent)
    : JournalWindow(desk, QStringLiteral("Gün Gün Satış Degerleri"), QStringLiteral("Başlangıç Tarihi"),
                    parent)
    , desk_(desk)
    , prompter_(desk.prompter())
{
    setColumnsSource(&DaySalesDesk::columns);
    addCommand(QStringLiteral("&Tarihe Göre"), QStringLiteral("tariheGore"), [this] { desk_.byDate(); });
    addCommand(QStringLiteral("&İki Tarih Arası"), QStringLiteral("ikiTarihArasi"), [this] { desk_.betweenDates(); });
    addCommand(QStringLiteral("Yazdır"), QStringLiteral("yazdir"), [this] { desk_.print(); });
    addCommand(QStringLiteral("&Excel'e Aktar"), QStringLiteral("excelAktar"), [this] { desk_.exportList(); },
               QStringLiteral("listelenenleri Excel dosyasına aktarır"));
    addCommand(QStringLiteral("Kapat"), QStringLiteral("kapat"), [this] { close(); });
    commandRow()->addStretch(1);
    addDangerousCommand(QStringLiteral("Kayıtları sil"), QStringLiteral("kayitlariSil"), [this] { desk_.deleteAll(); });
    chart_ = makeChartView(this);
    side()->addWidget(chart_, 1);
    desk_.setPrintout(this);
    connect(&desk_, &DaySalesDesk::stateChanged, this, &DaySalesWindow::refresh);
    // The filter sees a key before the table does, so Enter and F2 reach changeCell instead of the
    // table's own key handling.
    grid()->installEventFilter(this);
    grid()->setToolTip(QStringLiteral("Enter: seçili alanı düzelt, Delete: seçili kaydı sil"));
    refresh();
}

bool DaySalesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
            changeCell();
            // Returning true ends the event here; other keys fall through to the base class below.
            return true;
        }
        if (key == Qt::Key_Delete) {
            desk_.deleteRow();
            return true;
        }
    }
    return JournalWindow::eventFilter(watched, event);
}

void DaySalesWindow::changeCell()
{
    auto* model = qobject_cast<ui::DatasetModel*>(grid()->model());
    const QModelIndex at = grid()->currentIndex();
    // Without a list the grid holds the plain empty model set by JournalWindow::rebind, so the
    // cast gives null and the key does nothing.
    if (!model || !at.isValid() || at.column() >= model->columns().size())
        return;
    const ui::GridColumn& column = model->columns()[at.column()];
    // A column without a caption is announced by its field name.
    const QString caption = column.caption.isEmpty() ? column.field : column.caption;
    const QString now = at.data().toString();
    const QString typed = prompter_.input(caption, QStringLiteral("Yeni değeri girin"), now);
    // Kept as plain numbers, because a change may bring a new list and with it a new model, for
    // which the old index is not valid. Row 4, column 2 is then looked up afresh in whatever model
    // the grid has by then.
    const int row = at.row();
    const int col = at.column();
    if (desk_.changeField(column.field, typed))
        grid()->setCurrentIndex(grid()->model()->index(row, col));
}

DaySalesWindow::~DaySalesWindow()
{
    // Takes back the pointer given in the constructor, so the desk does not print through a
    // destroyed window.
    desk_.setPrintout(nullptr);
}

void DaySalesWindow::preview(core::Dataset& listed)
{
    reports::previewDayByDay(listed, this);
}

void DaySalesWindow::shown()
{
    desk_.show();
    if (auto* first = findChild<QWidget*>(QStringLiteral("tariheGore")))
        first->setFocus(Qt::OtherFocusReason);
}

void DaySalesWindow::refresh()
{
    setInfo(desk_.mode(), QString(), QString());
    QStringList names;
    QList<double> cash, card, account;
    // The four lists grow in step, so entry i of each amount list belongs to label i. A day with
    // cash 200, card 100 and account 50 becomes one bar 350 high; 5 March is labelled 05.03.
    for (const DaySalesDesk::Day& d : desk_.days()) {
        names << d.date.toString(QStringLiteral("dd.MM"));
        cash << d.cash;
        card << d.card;
        account << d.account;
    }
    showBars(chart_, QStringLiteral("Günlük satış"), names,
             {{QStringLiteral("Nakit"), cash}, {QStringLiteral("Kredi Kartı"), card}, {QStringLiteral("Cari"), account}},
             true);
}

} // namespace cash
