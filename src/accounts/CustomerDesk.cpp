/*
 * Runs the customer list: searching, entering, editing and deleting customers over one dataset,
 * customers_. Changes gather in the dataset until writePending() sends them to the database, and
 * commands that need a settled row call it first and stop when it fails. showBalance() works out
 * the title, balance text and balance word for the current row and emits changed(). The flag
 * entering_ marks that a name was just entered through enterCustomer(), and keeps activated() from
 * moving the focus away meanwhile.
 */
#include "accounts/CustomerDesk.h"

#include "accounts/Names.h"
#include "accounts/Records.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"

namespace accounts {

namespace {

// The balances are expressions: shown, never written back by a record's store.
const QString kSelect = QStringLiteral(
    "select MUSNO, MUS_ADI, MUS_TEL, MUS_ADRES, MUS_CEP, LIMIT, MUS_EMAIL, TELIS, ISYERI, ACIKLAMA, "
    "TARIH + 0 as TARIH, BAKIYE + 0 as BAKIYE from CARILER order by MUS_ADI");

// Compares whole kurus rather than the double, so a remainder too small to be money reads as a
// neutral account.
QString word(const fb::Value& balance)
{
    const qint64 k = core::Numbers::kurus(balance.toDouble());
    if (k < 0)
        return QStringLiteral("BORCUMUZ VAR");
    if (k > 0)
        return QStringLiteral("ALACAGIMIZ VAR");
    return QStringLiteral("HESAP NÖTR");
}

} // namespace

// The list is also the gate for setField(): MUSNO, TARIH and BAKIYE are not in it and so cannot be
// set that way. LIMIT carries both flags, but the number flag is tested first there, so capitals
// play no part for it.
const QList<CustomerDesk::Field>& CustomerDesk::fields()
{
    static const QList<Field> f = {
        {QStringLiteral("MUS_ADI"), QStringLiteral("Müşteri Adı/Barkod"), true},
        {QStringLiteral("MUS_TEL"), QStringLiteral("Müşteri Tel/M. Adı"), true},
        {QStringLiteral("MUS_ADRES"), QStringLiteral("Müşteri Adres"), true},
        {QStringLiteral("MUS_CEP"), QStringLiteral("Müşteri ÇepTel"), true},
        {QStringLiteral("LIMIT"), QStringLiteral("Müşteri Limit"), true, true},
        {QStringLiteral("MUS_EMAIL"), QStringLiteral("Müşteri  Email"), true},
        {QStringLiteral("TELIS"), QStringLiteral("İşyeri Tel")},
        {QStringLiteral("ISYERI"), QStringLiteral("İşyeri")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA")},
    };
    return f;
}

CustomerDesk::CustomerDesk(const session::Context& context, QObject* parent)
    : QObject(parent),
      user_(context.user),
      prompter_(context.prompter),
      customers_(std::make_unique<core::Dataset>(
          context.sales, core::Dataset::forTable(QStringLiteral("CARILER"), kSelect)))
{
    // Covers moves made by the dataset itself, such as those from a search, so callers that only
    // move the row need not refresh the balance.
    connect(customers_.get(), &core::Dataset::currentChanged, this, [this] { showBalance(); });
}

CustomerDesk::~CustomerDesk() = default;

// Can be called again: an open list is read anew instead of opened twice. The balance is refreshed
// even after an error, which gives the title "Müşteriler" when the list is not open.
void CustomerDesk::start()
{
    try {
        if (customers_->isOpen())
            customers_->reread();
        else
            customers_->open();
        customers_->last();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    entering_ = false;
    showBalance();
}

// The number 0 stands for no customer and leaves word and text empty. The balance is queried only
// in the Browse state; while a record is being edited or added the balance text stays empty.
void CustomerDesk::showBalance()
{
    const qint64 no = customers_->isOpen() ? customers_->integer(QStringLiteral("MUSNO")) : 0;
    fb::Value balance;
    if (no != 0 && customers_->state() == core::Dataset::State::Browse) {
        // The balance as it stands now, whatever the list read earlier.
        try {
            balance = fb::scalar(customers_->connection(), QStringLiteral("select BAKIYE from CARILER where MUSNO = :no"),
                                 {{QStringLiteral("no"), no}});
        } catch (const fb::Error&) {
            // When the fresh read fails, the figure from the list stands in without a message, as
            // this runs on each change of row.
            balance = customers_->value(QStringLiteral("BAKIYE"));
        }
    }
    balanceWord_ = no != 0 ? word(balance) : QString();
    balanceText_ = balance.isNull() ? QString() : core::Numbers::instance().money(balance.toDouble());
    title_ = no != 0 ? customers_->text(QStringLiteral("MUS_ADI")) + QStringLiteral(" ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ")
                     : QStringLiteral("Müşteriler");
    Q_EMIT changed();
}

void CustomerDesk::showError(const QString& text)
{
    prompter_.message(text, {}, ui::Icon::Error);
}

// Changes only the dataset; the database is written by a later writePending(). Returns false when
// there is no row or the column is not in fields().
bool CustomerDesk::setField(const QString& column, const QString& text)
{
    if (!customers_->isOpen() || customers_->isEmpty())
        return false;
    const auto it = std::find_if(fields().begin(), fields().end(), [&](const Field& f) { return f.column == column; });
    if (it == fields().end())
        return false;
    if (customers_->state() == core::Dataset::State::Browse)
        customers_->edit();
    // An empty number is stored as null, not as 0, and fieldText() shows null as empty text again.
    if (it->number)
        customers_->setValue(column, text.trimmed().isEmpty() ? fb::Value()
                                                              : fb::Value(core::Numbers::instance().read(text)));
    else
        customers_->setValue(column, it->capitals ? raiseLatin(text) : text);
    return true;
}

QString CustomerDesk::fieldText(const QString& column) const
{
    if (!customers_->isOpen())
        return {};
    if (column == u"LIMIT") {
        const fb::Value v = customers_->value(column);
        return v.isNull() ? QString() : core::Numbers::instance().money(v.toDouble());
    }
    return customers_->text(column);
}

// True means nothing is left to write, whether or not anything was; only a real write emits
// customersChanged(). The error has already been shown when it returns false.
bool CustomerDesk::writePending()
{
    if (!customers_->isOpen())
        return true;
    // A record still in editing counts as pending even when no finished change is waiting, so both
    // conditions are needed.
    if (customers_->state() == core::Dataset::State::Browse && !customers_->hasPendingUpdates())
        return true;
    try {
        customers_->applyUpdates();
    } catch (const fb::Error& e) {
        showError(e.message());
        return false;
    }
    Q_EMIT customersChanged();
    return true;
}

// Earlier changes are written first, so the new entry does not mix with them. The name is raised
// the same way setField() raises it, so the look-up compares like with like. Nothing is stored
// here: the appended or edited record waits for a later write.
void CustomerDesk::enterCustomer()
{
    if (!writePending())
        return;
    const QString name = raiseLatin(prompter_.input(QStringLiteral("MUSTERİ GİR"), QStringLiteral("MUSTERİ ADI/BARKOD")));
    if (name.isEmpty()) {
        Q_EMIT focusRequested(Focus::EnterCommand);
        prompter_.message(QStringLiteral("Musteri adını bos\r Gecemezsiniz islem iptal edilecek"));
        return;
    }
    try {
        // The name as it is stored now, by any till: one indexed look-up.
        const fb::Value found = fb::scalar(customers_->connection(),
                                           QStringLiteral("select first 1 MUSNO from CARILER where MUS_ADI = :n"),
                                           {{QStringLiteral("n"), customers_->fitted(QStringLiteral("MUS_ADI"), name)}});
        if (!found.isNull()) {
            // A customer added at another till may be in the database but not yet in the loaded
            // list, hence the second try after reading again. The existing record is then opened
            // for editing instead of adding a second one with the same name.
            if (!customers_->locate(QStringLiteral("MUSNO"), found)) {
                customers_->reread();
                customers_->locate(QStringLiteral("MUSNO"), found);
            }
            prompter_.message(QStringLiteral("Bu Kayıt Zaten Var Yanlızca Düzeltme Yapabilirsiniz"));
            customers_->edit();
            entering_ = true;
            showBalance();
            Q_EMIT focusRequested(Focus::Name);
            return;
        }
        customers_->append();
        customers_->setValue(QStringLiteral("MUS_ADI"), name);
    } catch (const fb::Error& e) {
        showError(e.message());
        return;
    }
    entering_ = true;
    showBalance();
    Q_EMIT focusRequested(Focus::Phone);
}

// The result tells whether the write succeeded; a failed reading afterwards is shown but does not
// turn it into false. Reading again puts a new or renamed customer at its place in the MUS_ADI
// order.
bool CustomerDesk::store()
{
    entering_ = false;
    const bool ok = writePending();
    if (ok) {
        try {
            customers_->reread();
        } catch (const fb::Error& e) {
            showError(e.message());
        }
        Q_EMIT focusRequested(Focus::EnterCommand);
    } else {
        // After a failed write the entry continues only if the record is still open for editing.
        entering_ = customers_->state() != core::Dataset::State::Browse;
    }
    showBalance();
    return ok;
}

// Only Removed goes on to the message, the new reading and customersChanged(); the other outcomes
// leave the list as it is.
void CustomerDesk::removeCustomer()
{
    if (!writePending())
        return;
    switch (removeRecord(*customers_, prompter_)) {
    case Removal::Last: Q_EMIT focusRequested(Focus::Close); return;
    case Removal::Declined:
    case Removal::Failed: return;
    case Removal::Removed: break;
    }
    prompter_.message(QStringLiteral("Kayıt Silindi"));
    try {
        customers_->reread();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    entering_ = false;
    showBalance();
    Q_EMIT customersChanged();
}

void CustomerDesk::editCurrent()
{
    if (customers_->isOpen() && !customers_->isEmpty() && customers_->state() == core::Dataset::State::Browse)
        customers_->edit();
    Q_EMIT focusRequested(Focus::Name);
}

// Drops unsaved changes: first the record in editing, then the changes waiting in the dataset, and
// only then is the list read. discard() does the same without reading the list.
void CustomerDesk::reread()
{
    try {
        customers_->cancel();
        customers_->cancelUpdates();
        customers_->reread();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    entering_ = false;
    showBalance();
}

void CustomerDesk::discard()
{
    if (customers_->isOpen()) {
        customers_->cancel();
        customers_->cancelUpdates();
    }
    entering_ = false;
    showBalance();
}

// Does what follows a write without writing anything itself, for a list that has already been
// stored.
void CustomerDesk::listWritten()
{
    entering_ = false;
    showBalance();
    Q_EMIT customersChanged();
}

void CustomerDesk::moved()
{
    showBalance();
}

// showBalance() sets the title in its usual wording, so the one for this view has to be assigned
// after it and announced by a second changed().
void CustomerDesk::activated()
{
    showBalance();
    if (customers_->isOpen() && customers_->integer(QStringLiteral("MUSNO")) != 0)
        title_ = customers_->text(QStringLiteral("MUS_ADI")) + QStringLiteral(" ADLI Müsterinin CARİ HESAP HAREKETLERİ");
    Q_EMIT changed();
    if (!entering_ && customers_->state() == core::Dataset::State::Browse)
        Q_EMIT focusRequested(Focus::AccountCommand);
}

// Follows the text as it changes, so a miss gives no message and the list returns to the row it
// was on. A position below 0 means there is no row to return to.
void CustomerDesk::nameSearchChanged(const QString& text)
{
    if (text.isEmpty() || !customers_->isOpen())
        return;
    const int before = customers_->position();
    try {
        if (!customers_->locate(QStringLiteral("MUS_ADI"), text, {false, true}) && before >= 0)
            customers_->moveTo(before); // none begins so: the list stays
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void CustomerDesk::nameSearchEnter()
{
    Q_EMIT focusRequested(Focus::AccountCommand);
}

// Unlike the name search it reports a miss. A database error leaves found at false, so the old row
// is restored and the not-found message follows the error. Focus goes back to the phone search in
// each case.
void CustomerDesk::phoneSearch(const QString& text)
{
    const int before = customers_->position();
    bool found = false;
    try {
        found = customers_->isOpen() && customers_->locate(QStringLiteral("MUS_TEL"), text, {true, false});
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    if (!found) {
        if (before >= 0 && customers_->position() != before)
            customers_->moveTo(before);
        prompter_.message(QStringLiteral("Müşteri Bulunamadı"));
    }
    Q_EMIT focusRequested(Focus::PhoneSearch);
}

// The result is not needed: writePending() has already shown any error.
void CustomerDesk::leave()
{
    writePending();
}

} // namespace accounts
