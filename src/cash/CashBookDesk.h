#pragma once
// "Kasa İşlemleri": the cash book's running totals (the latest KASA row), the
// cash movements KASASETAY of one day or a range, the cash entries
// ("&Tahsilat", "&Ödeme", "Kasaya Nakit Gir"), deleting the movements and the
// day end.
//
// Every entry is one unit of work: the movement row and the change of the
// latest KASA row, made in the database under that row's lock, so two tills
// never lose each other's money. The day end's unit restarts the receipt
// numbering, marks where the shop's day ends (books/DayEnds.h), writes the
// day summary from the totals and zeroes them; the Z report is offered after
// it has committed (nothing waits on a dialog while the cash book is locked)
// and shows the totals the summary took with the day's receipts, VAT and
// means of payment, read then (DayReport.h). Then the opening cash of the
// new day is asked ("Kasaya Nakit Gir").

#include "books/CashBook.h"
#include "cash/DayReport.h"
#include "cash/JournalDesk.h"
#include "session/Rights.h"
#include "ui/GridColumn.h"

namespace cash {

class CashBookDesk;

// The cash book's printouts, which the screen implements (their layouts
// live apart from the window).
class CashBookPrintouts {
public:
    virtual ~CashBookPrintouts() = default;
    // The day end's Z report: the day, with the totals before they were zeroed.
    virtual void zReport(const DayReport& day) = 0;
    // "Kasa Dökümü  Yazdır" and "Kasa Detayı Yazdir": the desk's totals and list.
    virtual void statement(const CashBookDesk& desk) = 0;
    virtual void detail(const CashBookDesk& desk) = 0;
};

class CashBookDesk : public JournalDesk {
    Q_OBJECT
public:
    CashBookDesk(fb::Connection& connection, session::LoggedInUser user, ui::Prompter& prompter,
                 QObject* parent = nullptr);
    // On the session's sales connection, for its user.
    explicit CashBookDesk(const session::Context& context, QObject* parent = nullptr)
        : CashBookDesk(context.sales, context.user, context.prompter, parent)
    {
        setExportFolder(exportFolderOf(context));
    }

    static const QString kByDate;  // "Tarihe Göre"
    static const QString kBetween; // "İki Tarih Arası"
    static QList<ui::GridColumn> columns();
    // Said when another till holds the cash book past the lock wait.
    static const QString kLockMessage;

    QString mode() const { return mode_; }
    const books::CashBalances& totals() const { return totals_; }
    // "&Ödeme" is offered to users with the ODEME right only.
    bool canPay() const;
    void setPrintouts(CashBookPrintouts* printouts) { printouts_ = printouts; }
    // Asked before every day end: true when no sales screen of this till holds
    // an open or parked receipt (it says why not itself). None: always true.
    void setDayEndGate(std::function<bool()> mayEndDay) { dayEndGate_ = std::move(mayEndDay); }

    // Showing the window: the totals read, end = today, start = end − 7 days, "Tarihe Göre".
    void show();
    void byDate();       // "Tarihe Göre"
    void betweenDates(); // "İki Tarih Arası"
    bool collect();      // "&Tahsilat"
    bool pay();          // "&Ödeme"
    bool putIn();        // "Kasaya Nakit Gir"
    bool deleteMoves();  // "Kasa detayını sil"
    // "Kar" typed and left: the latest row's KAR is corrected in the database
    // by the difference to the profit shown, so a receipt another till closed
    // meanwhile keeps its profit. False when the figure did not change.
    bool setProfit(const QString& typed);
    // "&Gun Sonu Yap" (also the sales screen's day-end commands): refused
    // through the gate while a receipt is open. The day's TUTAR, and the Z
    // report's TOPLAM, is the sales the totals hold, cash + card + on
    // account, whatever an opening of the cash book did to TOPLAM. Its unit
    // and the reading of the Z report's day are shown on the progress, with
    // no "İptal"; a day end started while one runs is refused.
    // Also refused, with one message naming them, while a till holds
    // receipts it sold without the server, or has its sales screen open and
    // has not been heard of for a minute (books::OfflineReceipts::holding).
    bool dayEnd();
    // That message; empty when no till holds any, or when the server cannot
    // be read (the day end's unit then fails with its one message).
    QString tillsHoldingReceipts();
    void printStatement(); // "Kasa Dökümü  Yazdır"
    void printDetail();    // "Kasa Detayı Yazdir"
    // "&Excel'e Aktar": the cash movements listed, under the grid's columns
    // (<home>/export/kasa-islemleri-<date>-<time>.xlsx).
    QString exportList();

Q_SIGNALS:
    void stateChanged();
    // The window closes (the day end done or refused).
    void closeRequested();
    // The day end has committed: receipt numbering starts again from 1.
    void dayEnded();
    // "Kasaya Nakit Gir" with no amount: the focus goes to "Tarihe Göre".
    void byDateFocusRequested();

private:
    // Amount asked with an input box; 0 when empty or no number.
    double askAmount(const QString& caption, const QString& prompt);
    bool enter(const books::CashMove& move, const books::CashChange& change);
    // A unit of work on the cash book; a lock another till holds is said in kLockMessage.
    bool booked(const std::function<void()>& work);
    void readTotals();
    void relist();
    // The totals and the movements as they stand after an entry, a refused
    // one too (another till's entry shows); not when the server is gone,
    // which the entry has said already.
    void relistAfter(bool done);

    session::LoggedInUser user_;
    QString mode_;
    books::CashBalances totals_;
    CashBookPrintouts* printouts_ = nullptr;
    std::function<bool()> dayEndGate_;
};

} // namespace cash
