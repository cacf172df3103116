/*
 * Wires the journal window's commands to the desk, which holds the mode and dates and fills the
 * grid. A command calls a desk method, the desk answers with stateChanged, and the window then
 * reads its texts again. Printing and closing are handled by the window itself.
 */
#include "cash/screens/SoldLineRecordsWindow.h"

#include "ui/screens/WindowPrint.h"

#include <QHBoxLayout>

namespace cash {

SoldLineRecordsWindow::SoldLineRecordsWindow(SoldLineRecordsDesk& desk, QWidget* parent)
    : JournalWindow(desk, QStringLiteral("KAYIT"), QStringLiteral("Başlangıc Tarihi"), parent), desk_(desk)
{
    // The columns are asked for through a callback, not set once, because a total's rows need
    // other columns than the lines.
    setColumnsSource([this] { return desk_.columns(); });
    addCommand(QStringLiteral("Tarihe &Göre"), QStringLiteral("tariheGore"), [this] { desk_.byDate(); });
    addCommand(QStringLiteral("İki Tarih Arası"), QStringLiteral("ikiTarihArasi"), [this] { desk_.betweenDates(); },
               QStringLiteral("başlangıç ve bitiş tarihi arasındaki işlemleri listeler"));
    addCommand(QStringLiteral("Toplam &Tutar"), QStringLiteral("toplamTutar"), [this] { desk_.totalAmount(); });
    addCommand(QStringLiteral("Toplam& Miktar"), QStringLiteral("toplamMiktar"), [this] { desk_.totalQuantity(); });
    addCommand(QStringLiteral("Toplam Kdv"), QStringLiteral("toplamKdv"), [this] { desk_.totalVat(); });
    addCommand(QStringLiteral("Yazdırma özellikleri"), QStringLiteral("yazdirmaOzellikleri"),
               [this] { ui::printerSetup(this); });
    addCommand(QStringLiteral("Yazdır"), QStringLiteral("yazdir"), [this] { ui::printWindowImage(this); });
    addCommand(QStringLiteral("&Excel'e Aktar"), QStringLiteral("excelAktar"), [this] { desk_.exportList(); },
               QStringLiteral("listelenenleri Excel dosyasına aktarır"));
    addCommand(QStringLiteral("Tüm Kayıtları Sil"), QStringLiteral("tumKayitlariSil"), [this] { desk_.deleteAll(); });
    addCommand(QStringLiteral("KAPAT"), QStringLiteral("kapat"), [this] { close(); });
    commandRow()->addStretch(1);
    body()->setStretch(1, 0); // no chart: the grid takes the width

    // Reads everything from the desk, so it suits any change of state. The call at the end of the
    // constructor fills the texts before the first signal.
    auto refresh = [this] { setInfo(desk_.mode(), desk_.firstDateText(), desk_.secondDateText()); };
    connect(&desk_, &SoldLineRecordsDesk::stateChanged, this, refresh);
    connect(this, &JournalWindow::keyboardReturned, &desk_, &JournalDesk::release);
    refresh();
}

void SoldLineRecordsWindow::shown()
{
    // The desk is shown first, then the first command takes the focus, found by the name given to
    // addCommand(); if that name changes, the focus is silently not set.
    desk_.show();
    if (auto* first = findChild<QWidget*>(QStringLiteral("tariheGore")))
        first->setFocus(Qt::OtherFocusReason);
}

} // namespace cash
