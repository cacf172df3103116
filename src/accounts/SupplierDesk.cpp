/*
 * Runs the supplier records and their accounts over two datasets on the sales connection: the
 * FIRMA list and the FCARIDETAY movements of its current row. The movements are bound to a
 * supplier number by hand, so start(), moved(), store(), post() and the money commands call
 * loadMoves() and then showBalance(), which also emits changed(). Commands that write or move to
 * another record first settle the open one with writePending() and stop if that fails. The money
 * commands ask for their amounts, write in one unit, then read both datasets again.
 */
#include "accounts/SupplierDesk.h"

#include "accounts/Names.h"
#include "accounts/Records.h"
#include "books/Accounts.h"
#include "books/CashBook.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"
#include "ui/Windows.h"

namespace accounts {

namespace {

// The balances are expressions: shown, never written back by a record's store.
const QString kSelect = QStringLiteral(
    "select FIRMAID, ADI, TEL1, ADRES1, VERGI_D, VERGI_N, YETKILI, BANHESAP, SUBEKODU, YETKILICEP, SEHIR, FAX, "
    "TARIH + 0 as TARIH, BAKIYE + 0 as BAKIYE from FIRMA order by ADI");

const QString kNoValue = QStringLiteral("Gecerli bir deger\rgirmediniz islem iptal edilecek");

} // namespace

// ADI is listed for showing, although setField() refuses it: a supplier's name is set in
// openByName() when the record is appended.
const QList<SupplierDesk::Field>& SupplierDesk::fields()
{
    static const QList<Field> f = {
        {QStringLiteral("ADI"), QStringLiteral("FİRMA ADI"), 40},
        {QStringLiteral("TEL1"), QStringLiteral("FİRMA TEL"), 20},
        {QStringLiteral("ADRES1"), QStringLiteral("FİRMA ADRES"), 40},
        {QStringLiteral("VERGI_D"), QStringLiteral("VERGİ DAİRESİ"), 20},
        {QStringLiteral("VERGI_N"), QStringLiteral("VERGİ NO"), 20},
        {QStringLiteral("YETKILI"), QStringLiteral("YETKİLİ"), 20},
        {QStringLiteral("BANHESAP"), QStringLiteral("HESAP NO"), 30},
        {QStringLiteral("SUBEKODU"), QStringLiteral("ŞUBE KODU"), 30},
        {QStringLiteral("YETKILICEP"), QStringLiteral("YETKİLİ CEP"), 20},
        {QStringLiteral("SEHIR"), QStringLiteral("SEHİR"), 20},
        {QStringLiteral("FAX"), QStringLiteral("FİRMAFAX"), 20},
    };
    return f;
}

// Both presentations show the same movement rows; switching changes the columns and captions, not
// the query. TUTARI is thus "Tutarı" in one and "Y. Alışveriş" in the other.
QList<ui::GridColumn> SupplierDesk::columns(Presentation p)
{
    const QString money = QStringLiteral("0.00");
    const QString date = QStringLiteral("dd.MM.yyyy hh:mm");
    if (p == Presentation::Purchases)
        return {{QStringLiteral("FIRMAID"), QStringLiteral("FirmaNo"), {}, 70},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih"), date, 130},
                {QStringLiteral("ADI"), QStringLiteral("Ürün Adı"), {}, 200},
                {QStringLiteral("ADEDI"), QStringLiteral("Adedi"), {}, 70},
                {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), money, 90},
                {QStringLiteral("KDV"), QStringLiteral("Kdv"), money, 70},
                {QStringLiteral("FATURANO"), QStringLiteral("Fatura no"), {}, 130},
                {QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), money, 100},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Y.Ödeme"), money, 100},
                {QStringLiteral("KALAN"), QStringLiteral("Kalan"), money, 100}};
    return {{QStringLiteral("FCARIID"), QStringLiteral("Firma No"), {}, 70},
            {QStringLiteral("TARIH"), QStringLiteral("Tarih"), date, 130},
            {QStringLiteral("KASIYER"), QStringLiteral("Kasiyer"), {}, 110},
            {QStringLiteral("TUTARI"), QStringLiteral("Y. Alışveriş"), money, 100},
            {QStringLiteral("TUTAR"), QStringLiteral("Nakit"), money, 90},
            {QStringLiteral("KREDIKARTI"), QStringLiteral("KrediKartıI"), money, 90},
            {QStringLiteral("SODEX"), QStringLiteral("Senet"), money, 90},
            {QStringLiteral("MULTINET"), QStringLiteral("Çek"), money, 90},
            {QStringLiteral("GENELTOPLAM"), QStringLiteral("Ödeme Toplamı"), money, 110},
            {QStringLiteral("KALAN"), QStringLiteral("Bakiye"), money, 100}};
}

QString SupplierDesk::heading(Presentation p)
{
    return p == Presentation::Purchases ? QStringLiteral("FİRMADAN YAPILAN MAL ALIŞLARI") : QStringLiteral("Ödeme Detayı");
}

// The movements' :no has no value yet; loadMoves() binds it before it opens the dataset.
SupplierDesk::SupplierDesk(const session::Context& context, QObject* parent)
    : QObject(parent),
      user_(context.user),
      prompter_(context.prompter),
      windows_(context.windows),
      suppliers_(std::make_unique<core::Dataset>(context.sales,
                                                 core::Dataset::forTable(QStringLiteral("FIRMA"), kSelect))),
      moves_(std::make_unique<core::Dataset>(
          context.sales, core::Dataset::forTable(QStringLiteral("FCARIDETAY"),
                                                 QStringLiteral("select*from FCARIDETAY  where FIRMAID=:no  ORDER BY  FCARIID"))))
{
}

SupplierDesk::~SupplierDesk() = default;

bool SupplierDesk::canPay() const
{
    return user_.rights.granted(QStringLiteral("ODEME"));
}

// Gives 0 while the list is closed. Callers take 0 as "no supplier" and skip the money commands,
// the report and the balance query.
qint64 SupplierDesk::current() const
{
    return suppliers_->isOpen() ? suppliers_->integer(QStringLiteral("FIRMAID")) : 0;
}

void SupplierDesk::showError(const QString& text)
{
    prompter_.message(text, {}, ui::Icon::Error);
}

// A failed read is shown, but the movements and the balance are still brought up to date with
// whatever row the list then has.
void SupplierDesk::start()
{
    try {
        if (suppliers_->isOpen())
            suppliers_->reread();
        else
            suppliers_->open();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    loadMoves();
    showBalance(Words::Movement);
}

// The number must be set before the read, or the rows of the previously current supplier would
// come back. The select orders by FCARIID, so last() lands on the movement with the highest
// number.
void SupplierDesk::loadMoves()
{
    try {
        moves_->setParam(QStringLiteral("no"), current());
        if (moves_->isOpen())
            moves_->reread();
        else
            moves_->open();
        moves_->last();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

// The error is shown and goes no further: callers have already committed their write, so they
// carry on with the movements and the balance.
void SupplierDesk::rereadSuppliers()
{
    try {
        suppliers_->reread();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

// Asks the database for the balance, since the list's BAKIYE is as old as its last read; that
// older value serves only when the query fails. A positive balance is a debt to the supplier: 250
// gives "Borcumuz Var" after a movement and "BORCUMUZ VAR" after a store, -250 the "Alacagımız
// Var" pair, and 0 "Hesap Sıfır" or "HESAP NÖTR". Without a supplier the word and the amount are
// empty.
void SupplierDesk::showBalance(Words words)
{
    const qint64 no = current();
    fb::Value balance;
    if (no != 0) {
        try {
            balance = fb::scalar(suppliers_->connection(), QStringLiteral("select BAKIYE from FIRMA where FIRMAID = :no"),
                                 {{QStringLiteral("no"), no}});
        } catch (const fb::Error&) {
            balance = suppliers_->value(QStringLiteral("BAKIYE"));
        }
        // The sign is taken from a whole number, so the three cases do not hang on comparing a
        // double with zero.
        const qint64 k = core::Numbers::kurus(balance.toDouble());
        const bool stored = words == Words::Stored;
        balanceWord_ = k > 0   ? (stored ? QStringLiteral("BORCUMUZ VAR") : QStringLiteral("Borcumuz Var"))
                       : k < 0 ? (stored ? QStringLiteral("ALACAGIMIZ VAR") : QStringLiteral("Alacagımız Var"))
                               : (stored ? QStringLiteral("HESAP NÖTR") : QStringLiteral("Hesap Sıfır"));
        title_ = suppliers_->text(QStringLiteral("ADI")) + QStringLiteral(" ADLI FİRMA NIN CARİ HAREKETLERİ");
    } else {
        balanceWord_.clear();
        title_ = QStringLiteral("FİRMA");
    }
    balanceText_ = balance.isNull() ? QString() : core::Numbers::instance().money(balance.toDouble());
    Q_EMIT changed();
}

// False means that nothing was taken: the list is closed or empty, or the column is ADI. Only a
// record in Browse is put into edit; one just appended by openByName() is already open and takes
// the value directly.
bool SupplierDesk::setField(const QString& column, const QString& text)
{
    if (!suppliers_->isOpen() || suppliers_->isEmpty() || column == u"ADI")
        return false;
    if (suppliers_->state() == core::Dataset::State::Browse)
        suppliers_->edit();
    suppliers_->setValue(column, text);
    return true;
}

QString SupplierDesk::fieldText(const QString& column) const
{
    return suppliers_->isOpen() ? suppliers_->text(column) : QString();
}

// True when the caller may go on, either because nothing was waiting or because it has been
// written; false after the error has been shown. Both the state and the pending updates are
// checked, as a record back in Browse can still have changes that are not applied.
bool SupplierDesk::writePending()
{
    if (!suppliers_->isOpen()
        || (suppliers_->state() == core::Dataset::State::Browse && !suppliers_->hasPendingUpdates()))
        return true;
    try {
        suppliers_->applyUpdates();
    } catch (const fb::Error& e) {
        showError(e.message());
        return false;
    }
    return true;
}

// Opens the supplier of this name for editing, or appends a new one, so that entering a known name
// does not make a second record. The search goes to the database and not to the list, which may
// lack a supplier stored elsewhere since it was read.
void SupplierDesk::openByName(const QString& name, const QString& existsMessage)
{
    try {
        const fb::Value found = fb::scalar(suppliers_->connection(),
                                           QStringLiteral("select first 1 FIRMAID from FIRMA where ADI = :n"),
                                           {{QStringLiteral("n"), suppliers_->fitted(QStringLiteral("ADI"), name)}});
        if (!found.isNull()) {
            // The supplier exists but may be missing from the rows read so far; the list is then
            // read again and searched once more.
            if (!suppliers_->locate(QStringLiteral("FIRMAID"), found)) {
                suppliers_->reread();
                suppliers_->locate(QStringLiteral("FIRMAID"), found);
            }
            prompter_.message(existsMessage);
            suppliers_->edit();
        } else {
            suppliers_->append();
            suppliers_->setValue(QStringLiteral("ADI"), name);
        }
    } catch (const fb::Error& e) {
        showError(e.message());
        return;
    }
    // Reached only when a record was opened: after a database error the entering state stays as it
    // was.
    entering_ = true;
    Q_EMIT changed();
    Q_EMIT focusRequested(Focus::Phone);
}

// The record being left is written first, because openByName() moves the list to another row or
// appends one. The name goes through raiseLatin() before the search, so "kaya" and "KAYA" find the
// same supplier.
void SupplierDesk::enterSupplier()
{
    if (!writePending())
        return;
    const QString name = raiseLatin(prompter_.input(QStringLiteral("Firma Gir"), QStringLiteral("Firma Adi")));
    if (name.isEmpty()) {
        Q_EMIT focusRequested(Focus::EnterCommand);
        prompter_.message(QStringLiteral("Firma adini bos Gecemezsniz \rislem iptal edilecek"));
        return;
    }
    openByName(name, QStringLiteral(" Bu isimde firma zaten var yanlızca\r düzeltme yapabilirsiniz"));
}

// Writes the open record, then offers to enter the next one. False means only that the write
// failed; declining another supplier or giving an empty name still returns true, as the record is
// stored by then. With a further name, openByName() keeps the screen in its entering state and the
// loop goes on at the next store.
bool SupplierDesk::store()
{
    if (!writePending())
        return false;
    rereadSuppliers();
    const bool more = prompter_.question(QStringLiteral("Yeni Kayıt Girecekmisiniz"), QStringLiteral("DİKKAT"));
    loadMoves();
    showBalance(Words::Stored);
    if (!more) {
        entering_ = false;
        Q_EMIT changed();
        Q_EMIT focusRequested(Focus::EnterCommand);
        return true;
    }
    const QString name = raiseLatin(prompter_.input(QStringLiteral("Firma Girisi"), QStringLiteral("Firma Adi")));
    if (name.isEmpty()) {
        entering_ = false;
        Q_EMIT changed();
        Q_EMIT focusRequested(Focus::Close);
        return true;
    }
    openByName(name, QStringLiteral("Bu Firma Zaten Kayıtlı yanlızca\rDüzeltme Yapabilirsiniz"));
    return true;
}

// The supplier number is taken once at the start and used throughout the unit, whatever the list's
// current row does later. An amount of 0 ends the command before anything is written.
void SupplierDesk::purchase()
{
    const qint64 no = current();
    if (no == 0 || !writePending())
        return;
    const double amount = core::Numbers::instance().read(
        prompter_.input(QStringLiteral("Mal Alıs"), QStringLiteral("Alınan Mal Tutarı")));
    if (amount == 0) {
        Q_EMIT focusRequested(Focus::Purchase);
        prompter_.message(kNoValue);
        return;
    }
    // Asked before the unit: no dialog while the supplier's row is held.
    const QString invoice = prompter_.input(QStringLiteral("Fatura No"), QStringLiteral("Fatura No"));
    fb::Connection& c = suppliers_->connection();
    try {
        // The hook runs inside the unit, so a database error thrown from it takes the same path as
        // one from the purchase itself.
        c.work([&] {
            books::Accounts(c).supplierPurchase(no, amount, invoice, user_.userName, core::Clock::now());
            if (afterMove_)
                afterMove_();
        });
    } catch (const fb::Error& e) {
        showError(e.message());
        return;
    }
    rereadSuppliers();
    loadMoves();
    showBalance(Words::Movement);
    Q_EMIT focusRequested(Focus::Close);
}

// The ODEME right is tested here as well as offered to the screen through canPay(), so a call by
// another route does not get past it. One part may be 0 as long as the total is not.
void SupplierDesk::pay()
{
    const qint64 no = current();
    if (no == 0 || !canPay() || !writePending())
        return;
    const core::Numbers& n = core::Numbers::instance();
    books::Accounts::Payment p;
    p.cash = n.read(prompter_.input(QStringLiteral("Nakit Ödenen "), QStringLiteral("Nakit miktar ")));
    p.card = n.read(prompter_.input(QStringLiteral("kredi kartı "), QStringLiteral("kredi kartı ile Ödenen ")));
    p.note = n.read(prompter_.input(QStringLiteral("Senet "), QStringLiteral("Senet ile Ödenen  ")));
    p.cheque = n.read(prompter_.input(QStringLiteral("Cek "), QStringLiteral("Cek ile Ödenen")));
    if (p.total() == 0) {
        Q_EMIT focusRequested(Focus::Payment);
        prompter_.message(kNoValue);
        return;
    }
    fb::Connection& c = suppliers_->connection();
    const QString name = suppliers_->text(QStringLiteral("ADI"));
    // Declared outside the unit because the slip needs the movement's number after the commit.
    qint64 move = 0;
    try {
        c.work([&] {
            books::Accounts accounts(c);
            books::CashBook cash(c);
            const QDateTime now = core::Clock::now();
            // The movement comes first: its number is what settleSupplierPayment() needs further
            // down. Both get the same time, taken once.
            move = accounts.appendSupplierPayment(no, p, user_.userName, now);
            if (afterMove_)
                afterMove_();
            books::CashMove detail;
            detail.date = core::Clock::today().startOfDay();
            // With 100 in cash and 50 by card, the cash detail and payOut() get 100, while the
            // supplier's account is settled with p.total().
            detail.amount = p.cash;
            detail.manner = QStringLiteral("Cıkıs");
            detail.kind = QStringLiteral("Ödeme");
            detail.cashier = user_.userName;
            detail.supplier = no;
            detail.supplierName = name;
            cash.appendMove(detail);
            accounts.settleSupplierPayment(no, move, p.total(), now);
            cash.payOut(p.cash);
        });
    } catch (const fb::Error& e) {
        showError(e.message());
        return;
    }
    rereadSuppliers();
    loadMoves();
    // The payment is already committed, so declining the slip or failing to read its rows leaves
    // it in place.
    if (prompter_.question(QStringLiteral("ödeme fişi kesilsinmi"), QStringLiteral("ödeme fişi kes"))) {
        try {
            // The shop query has no :id, so the key is left at its default of 0 and nothing is
            // bound. The movement and supplier are read again here, after settlement, and not
            // taken from the values typed.
            prints_->paymentSlip(readRow(c, QStringLiteral("select first 1 * from TBL_TABLO1 order by KODU")),
                                 readRow(c, QStringLiteral("select * from FCARIDETAY where FCARIID = :id"), move),
                                 readRow(c, QStringLiteral("select * from FIRMA where FIRMAID = :id"), no));
        } catch (const fb::Error& e) {
            showError(e.message());
        }
    }
    showBalance(Words::Movement);
    Q_EMIT focusRequested(Focus::Close);
}

// removeRecord() shows the messages itself; here only the outcome counts. After a removal another
// supplier is current, so its movements and balance replace those of the deleted one.
void SupplierDesk::removeSupplier()
{
    if (!writePending())
        return;
    switch (removeRecord(*suppliers_, prompter_)) {
    case Removal::Last: Q_EMIT focusRequested(Focus::Close); return;
    case Removal::Declined:
    case Removal::Failed: return;
    case Removal::Removed: break;
    }
    rereadSuppliers();
    entering_ = false;
    loadMoves();
    showBalance(Words::Movement);
}

// changed() is emitted only on a real switch, but the focus moves to the opposite command each
// time, so the user can go back and forth with the same key.
void SupplierDesk::showPurchases()
{
    if (presentation_ != Presentation::Purchases) {
        presentation_ = Presentation::Purchases;
        Q_EMIT changed();
    }
    Q_EMIT focusRequested(Focus::PaymentsCommand);
}

void SupplierDesk::showPayments()
{
    if (presentation_ != Presentation::Payments) {
        presentation_ = Presentation::Payments;
        Q_EMIT changed();
    }
    Q_EMIT focusRequested(Focus::PurchasesCommand);
}

// prints_ points to the built-in NoSupplierPrints until setPrints() is called, so it needs no null
// test.
void SupplierDesk::report()
{
    if (const qint64 no = current())
        prints_->statement(no);
}

void SupplierDesk::ownCompany()
{
    windows_.open(ui::window::OwnCompany);
}

// The same write and refresh as store(), without the question about a further supplier. When the
// write fails, the entering state is kept and the user can correct the record.
bool SupplierDesk::post()
{
    if (!writePending())
        return false;
    rereadSuppliers();
    entering_ = false;
    loadMoves();
    showBalance(Words::Stored);
    return true;
}

// cancel() drops the edit or append still open, and cancelUpdates() the changes already posted but
// not yet applied; either one alone could leave something for a later writePending() to store.
void SupplierDesk::discard()
{
    if (suppliers_->isOpen()) {
        suppliers_->cancel();
        suppliers_->cancelUpdates();
    }
    entering_ = false;
    Q_EMIT changed();
}

void SupplierDesk::moved()
{
    loadMoves();
    showBalance(Words::Movement);
}

// The result is not passed on: a failed write is shown to the user, but the caller does not learn
// of it.
void SupplierDesk::leave()
{
    writePending();
}

} // namespace accounts
