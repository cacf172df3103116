/*
 * Lists receipt records on the shared journal frame, with a sale type choice, a total field and a
 * chart of amounts per sale type. The buttons and the choice only pass requests to the desk; what
 * appears in the total, the chart and the line of dates is written by refresh, which runs once at
 * the end of the constructor and then on each stateChanged. The grid itself is filled by the base
 * class.
 */
#include "cash/screens/ReceiptRecordsWindow.h"

#include "cash/screens/Charts.h"

#include <QChartView>
#include "ui/screens/WindowPrint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cash {

ReceiptRecordsWindow::ReceiptRecordsWindow(ReceiptRecordsDesk& desk, QWidget* parent)
    : JournalWindow(desk, QStringLiteral("İşlem Kayıtları"), QStringLiteral("Başlangıc Tarihi"), parent)
    , desk_(desk)
{
    setColumnsSource(&ReceiptRecordsDesk::columns);
    addCommand(QStringLiteral("&Tarihe Göre"), QStringLiteral("tariheGore"), [this] { desk_.byDate(); });
    addCommand(QStringLiteral("İki Tarih Arası"), QStringLiteral("ikiTarihArasi"), [this] { desk_.betweenDates(); },
               QStringLiteral("başlangıç ve bitiş tarihi arasındakı satışlarınızı listeler"));
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("satisSekliSecimi"));
    types_->addItems(ReceiptRecordsDesk::saleTypes());
    types_->setMinimumWidth(130);
    // Connected after addItems, which already selects the first entry, so that selection is not
    // reported to the desk; only later changes are.
    connect(types_, &QComboBox::currentTextChanged, this, [this](const QString& t) { desk_.setSaleType(t); });
    // Added between two addCommand calls, so the choice stands directly before the button that
    // lists by it.
    commandRow()->addWidget(types_);
    addCommand(QStringLiteral("&Satış Şekli"), QStringLiteral("satisSekli"), [this] { desk_.bySaleType(); },
               QStringLiteral("bu özelligi yanlızca ikitarih arasında kullanbilirsiniz"));
    addCommand(QStringLiteral("Toplam Satış"), QStringLiteral("toplamSatis"), [this] { desk_.computeTotal(); });
    // This command and the next work on the window itself and do not go through the desk.
    addCommand(QStringLiteral("Yazıcı Özellikleri"), QStringLiteral("yaziciOzellikleri"),
               [this] { ui::printerSetup(this); });
    addCommand(QStringLiteral("Sayfayı Yazdir"), QStringLiteral("sayfayiYazdir"), [this] { ui::printWindowImage(this); });
    addCommand(QStringLiteral("&Excel'e Aktar"), QStringLiteral("excelAktar"), [this] { desk_.exportList(); },
               QStringLiteral("listelenenleri Excel dosyasına aktarır"));
    addCommand(QStringLiteral("Kapat"), QStringLiteral("kapat"), [this] { close(); });
    commandRow()->addStretch(1);
    addDangerousCommand(QStringLiteral("TÜM Kayıtları sil"), QStringLiteral("tumKayitlariSil"), [this] { desk_.deleteAll(); });

    auto* totalRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Toplam Satıs"), this);
    caption->setProperty("role", QStringLiteral("caption"));
    total_ = new QLineEdit(this);
    total_->setObjectName(QStringLiteral("toplam"));
    // The total is the desk's result and is only displayed; refresh overwrites it each time.
    total_->setReadOnly(true);
    total_->setAlignment(Qt::AlignRight);
    QFont f = total_->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    total_->setFont(f);
    caption->setBuddy(total_);
    totalRow->addWidget(caption);
    totalRow->addWidget(total_, 1);
    side()->addLayout(totalRow);
    // The limit keeps the field from widening the side area at the grid's expense.
    total_->setMaximumWidth(300);
    chart_ = makeChartView(this);
    side()->addWidget(chart_, 1);

    connect(&desk_, &ReceiptRecordsDesk::stateChanged, this, &ReceiptRecordsWindow::refresh);
    // Fills the widgets before any signal has come; with no bars yet, showBars still draws an
    // axis.
    refresh();
}

void ReceiptRecordsWindow::shown()
{
    // The desk's show comes first and the focus last, so the keyboard ends up on the by-date
    // button.
    desk_.show();
    if (auto* first = findChild<QWidget*>(QStringLiteral("tariheGore")))
        first->setFocus(Qt::OtherFocusReason);
}

void ReceiptRecordsWindow::refresh()
{
    // The desk supplies the used dates as finished texts, and they are shown beside the two
    // pickers.
    setInfo(desk_.mode(), desk_.firstDateText(), desk_.secondDateText());
    total_->setText(desk_.totalText());
    QStringList names;
    QList<double> amounts;
    for (const ReceiptRecordsDesk::TypeBar& b : desk_.bars()) {
        // A record group without a sale type gets "-", so its bar still has a visible label.
        names << (b.type.isEmpty() ? QStringLiteral("-") : b.type);
        amounts << b.amount;
    }
    // One set, not stacked, so the bars stand alone and the legend is hidden. Amounts of 120 and
    // 80 give an axis from 0 to 120 before it is rounded to even steps.
    showBars(chart_, QStringLiteral("Satış şekline göre tutar"), names, {{QStringLiteral("Tutar"), amounts}});
}

} // namespace cash
