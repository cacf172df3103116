#pragma once
// "İşlem Kayıtları": the receipt journal SATIS for one day or a date range,
// optionally of one sale type, with "Toplam Satış" and the listed receipts'
// amounts per sale type (the window's bars).
//
// Decisions a shop reading its numbers expects:
// - "Toplam Satış" adds the listed sales: "Pesin", "Kredikarti" and "cari"
//   receipts. Cancellations, returns, deposits paid out, own use, stock
//   entries and purchases are not sales and are left out. A list of one
//   chosen sale type adds its receipts whatever the type: that type's total
//   was asked for.
// - "&Satış Şekli" in one-day mode lists the day shown (the end date, the
//   day "&Tarihe Göre" lists), not the start date.
// - The sale type matches letter for letter: "pesin" is not "Pesin".

#include "cash/JournalDesk.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QStringList>

namespace cash {

class ReceiptRecordsDesk : public JournalDesk {
    Q_OBJECT
public:
    ReceiptRecordsDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection.
    explicit ReceiptRecordsDesk(const session::Context& context, QObject* parent = nullptr)
        : ReceiptRecordsDesk(context.sales, context.prompter, parent)
    {
        setExportFolder(exportFolderOf(context));
    }

    static const QString kByDate;   // "Tarihe Göre"
    static const QString kBetween;  // "İki Tarih Arası"
    static const QString kNoDate;   // "Tarih Girin": the second date text in one-day mode

    // The sale types offered, in order.
    static const QStringList& saleTypes();
    // The SAT_SEKLI words "Toplam Satış" counts as sales.
    static const QStringList& salesWords();
    static QList<ui::GridColumn> columns();

    QString mode() const { return mode_; }
    QString firstDateText() const { return firstDate_; }
    QString secondDateText() const { return secondDate_; }
    QString saleType() const { return saleType_; }
    void setSaleType(const QString& type) { saleType_ = type; }
    // "Toplam Satıs" as shown (general number format).
    QString totalText() const { return totalText_; }
    double total() const { return total_; }

    struct TypeBar {
        QString type;
        int receipts = 0;
        double amount = 0;
    };
    // The listed receipts per sale type, by type's name.
    const QList<TypeBar>& bars() const { return bars_; }

    // Showing the window: end = today, start = end − 7 days, "&Tarihe Göre".
    void show();
    void byDate();       // "&Tarihe Göre"
    void betweenDates(); // "İki Tarih Arası"
    void bySaleType();   // "&Satış Şekli"
    void computeTotal(); // "Toplam Satış"
    bool deleteAll();    // "TÜM Kayıtları sil"
    // "&Excel'e Aktar": the receipts listed, under the grid's columns
    // (<home>/export/islem-kayitlari-<date>-<time>.xlsx).
    QString exportList();

Q_SIGNALS:
    void stateChanged();

private:
    void run(const Period& period, bool ofType);
    void showDates(const Period& period);

    QString mode_;
    QString firstDate_;
    QString secondDate_;
    QString saleType_;
    Period period_;
    bool ofType_ = false;
    double total_ = 0;
    QString totalText_;
    QList<TypeBar> bars_;
};

} // namespace cash
