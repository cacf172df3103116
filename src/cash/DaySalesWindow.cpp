/*
 * Puts the desk's list, its commands and a bar chart of the listed days in one window, and serves
 * as the desk's printout. Buttons only call the desk; its stateChanged() signal leads back to
 * refresh(), which redraws the mode text and the chart from days().
 */
#include "cash/DaySalesWindow.h"

#include "cash/Charts.h"
#include "cash/reports/Lists.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cash {

DaySalesWindow::DaySalesWindow(DaySalesDesk& desk, ui::Prompter& prompter, QWidget* parent)
    : JournalWindow(desk, prompter, QStringLiteral("Gün Gün Satış Degerleri"), QStringLiteral("Başlangıç Tarihi"),
                    parent)
    , desk_(desk)
{
    setColumnsSource(&DaySalesDesk::columns);
    addCommand(QStringLiteral("&Tarihe Göre"), QStringLiteral("tariheGore"), [this] { desk_.byDate(); });
    addCommand(QStringLiteral("&İki Tarih Arası"), QStringLiteral("ikiTarihArasi"), [this] { desk_.betweenDates(); });
    addCommand(QStringLiteral("Yazdır"), QStringLiteral("yazdir"), [this] { desk_.print(); });
    addCommand(QStringLiteral("Kayıtları sil"), QStringLiteral("kayitlariSil"), [this] { desk_.deleteAll(); });
    addCommand(QStringLiteral("Kapat"), QStringLiteral("kapat"), [this] { close(); });
    commandRow()->addStretch(1);
    chart_ = makeChartView(this);
    side()->addWidget(chart_, 1);
    // The desk keeps a plain pointer to this window, so the destructor has to clear it.
    desk_.setPrintout(this);
    connect(&desk_, &DaySalesDesk::stateChanged, this, &DaySalesWindow::refresh);
    // Draws the first state by hand; no query has run yet, so the chart starts without bars.
    refresh();
}

DaySalesWindow::~DaySalesWindow()
{
    desk_.setPrintout(nullptr);
}

void DaySalesWindow::preview(core::Dataset& listed)
{
    reports::previewDayByDay(listed, this);
}

void DaySalesWindow::shown()
{
    desk_.show();
    // The name must match the one given to addCommand() in the constructor, or no button gets the
    // focus.
    if (auto* first = findChild<QWidget*>(QStringLiteral("tariheGore")))
        first->setFocus(Qt::OtherFocusReason);
}

void DaySalesWindow::refresh()
{
    setInfo(desk_.mode(), QString(), QString());
    QStringList names;
    QList<double> cash, card, account;
    for (const DaySalesDesk::Day& d : desk_.days()) {
        // The four lists run in parallel, one entry per day. The label has no year, so 17.05 of
        // two years reads the same.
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
