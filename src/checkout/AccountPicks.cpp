/*
 * Runs the pick of an account from the panel to the booked receipt. start() puts a panel up,
 * typing or selecting moves the highlight in that panel's list, and the three ways to pick meet in
 * pick(), which asks for confirmation and hands a ClosingRequest to Closing. visible_ steers it
 * all: with no panel up, the panel's commands do nothing beyond recording the search text. The
 * lists must be open before an account can be picked, and database errors during a panel command
 * are shown through the engine's prompter.
 */
#include "checkout/AccountPicks.h"

#include "books/Accounts.h"
#include "books/SoldLines.h"
#include "books/Stock.h"

#include "core/Clock.h"
#include "checkout/Closing.h"
#include "core/Dataset.h"
#include "checkout/LineEngine.h"
#include "ui/Prompter.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "core/NameSearch.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace checkout {

namespace {

// Customers and suppliers in name order; the key breaks ties so that the
// list's order and the position count below agree on every row.
const QString kCustomerList = QStringLiteral("select * from CARILER order by MUS_ADI, MUSNO");
const QString kSupplierList = QStringLiteral("select FIRMAID, ADI from FIRMA order by ADI, FIRMAID");

} // namespace

// Pairs each list with a name search over the same table and key column, so that a key found by
// the search can be looked up in the list.
struct AccountPicks::Impl {
    explicit Impl(fb::Connection& c)
        : conn(c),
          customers(c, core::Dataset::forTable(QStringLiteral("CARILER"), kCustomerList)),
          suppliers(c, core::Dataset::forTable(QStringLiteral("FIRMA"), kSupplierList)),
          customerNames(c, {QStringLiteral("CARILER"), QStringLiteral("MUSNO"), QStringLiteral("MUS_ADI"), 40}),
          supplierNames(c, {QStringLiteral("FIRMA"), QStringLiteral("FIRMAID"), QStringLiteral("ADI"), 50})
    {
    }

    fb::Connection& conn;
    core::Dataset customers;
    core::Dataset suppliers;
    core::NameSearch customerNames;
    core::NameSearch supplierNames;
};

// The lists use the closing's own connection. Closing, engine and settings are held by reference
// and must outlive this object.
AccountPicks::AccountPicks(Closing& closing, core::Settings& settings, QObject* parent)
    : QObject(parent),
      d(std::make_unique<Impl>(closing.connection())),
      closing_(closing),
      engine_(closing.engine()),
      settings_(settings)
{
}

AccountPicks::~AccountPicks() = default;

void AccountPicks::setScreenPicture(ScreenPicture& picture)
{
    picture_ = &picture;
}

QString AccountPicks::picturePath() const
{
    return settings_.homeFile(QStringLiteral("image/im.bmp"));
}

void AccountPicks::open()
{
    d->customers.open();
    d->suppliers.open();
    // The customers' highlight is announced once, under SaleOnAccount, although the return panel
    // shows the same list.
    Q_EMIT highlightChanged(Pick::SaleOnAccount, d->customers.position());
    Q_EMIT highlightChanged(Pick::SupplierPurchase, d->suppliers.position());
}

void AccountPicks::close()
{
    // The panel goes first, so that no command reaches a list that is being closed.
    visible_.reset();
    d->customers.close();
    d->suppliers.close();
    Q_EMIT stateChanged();
}

bool AccountPicks::isOpen() const
{
    // Looks at the customer list alone, which open() opens first.
    return d->customers.isOpen();
}

// --- panels

void AccountPicks::startSaleOnAccount()
{
    start(Pick::SaleOnAccount);
}

void AccountPicks::startCustomerReturn()
{
    start(Pick::CustomerReturn);
}

void AccountPicks::startSupplierPurchase()
{
    start(Pick::SupplierPurchase);
}

// The search text is emptied before stateChanged, so a field that reports the empty text back is
// ignored by searchTextChanged() as unchanged. focusSearch comes last, when listeners have already
// been told which panel is up. The highlight is left where it was.
void AccountPicks::start(Pick pick)
{
    engine_.clearProductPanel();
    visible_ = pick;
    search_.clear();
    Q_EMIT stateChanged();
    Q_EMIT focusSearch();
}

QString AccountPicks::heading(Pick pick)
{
    switch (pick) {
    case Pick::SaleOnAccount: return QStringLiteral("Müsteri Listesi");
    case Pick::CustomerReturn: return QStringLiteral("Müşteriden İade");
    case Pick::SupplierPurchase: return QStringLiteral("Firma Sec");
    }
    // Reached only by a value outside the enum.
    return {};
}

QString AccountPicks::prompt(Pick pick)
{
    switch (pick) {
    case Pick::SaleOnAccount: return QStringLiteral("Müşteri Adını /Barkod Girin");
    case Pick::CustomerReturn: return QStringLiteral("Müşteri  Adını/Barkod Girin");
    case Pick::SupplierPurchase: return QStringLiteral("Firma Adını Girin");
    }
    return {};
}

QString AccountPicks::closeCaption()
{
    return QStringLiteral("Kapat");
}

// Both customer panels show the same three fields and differ only in captions. The field names
// must be among those the list's query reads; for suppliers these two are all it selects.
QList<ui::GridColumn> AccountPicks::columns(Pick pick)
{
    switch (pick) {
    case Pick::SaleOnAccount:
        return {{QStringLiteral("MUSNO"), QStringLiteral("Mus No"), {}, 60},
                {QStringLiteral("MUS_ADI"), QStringLiteral("Adı /Barkod"), {}, 260},
                {QStringLiteral("MUS_TEL"), QStringLiteral("Mus Cep/M. Adı"), {}, 160}};
    case Pick::CustomerReturn:
        return {{QStringLiteral("MUSNO"), QStringLiteral("Müs No"), {}, 60},
                {QStringLiteral("MUS_ADI"), QStringLiteral("Müsterinin Adı /Barkod"), {}, 260},
                {QStringLiteral("MUS_TEL"), QStringLiteral("Mus Cep/M. Adı"), {}, 160}};
    case Pick::SupplierPurchase:
        return {{QStringLiteral("FIRMAID"), QStringLiteral("Firma No"), {}, 60},
                {QStringLiteral("ADI"), QStringLiteral("Firma Adı"), {}, 300}};
    }
    return {};
}

core::Dataset& AccountPicks::list(Pick pick) const
{
    // One dataset serves both customer panels, so a highlight moved in one is also the highlight
    // of the other.
    return pick == Pick::SupplierPurchase ? d->suppliers : d->customers;
}

core::Dataset& AccountPicks::customers() const
{
    return d->customers;
}

core::Dataset& AccountPicks::suppliers() const
{
    return d->suppliers;
}

int AccountPicks::highlighted(Pick pick) const
{
    return list(pick).position();
}

std::optional<AccountPicks::Account> AccountPicks::highlightedAccount(Pick pick) const
{
    // Key and name are copied out of the current row, so the result stays the same when the list
    // moves or is read again. A closed list or one without a current row gives nothing.
    core::Dataset& l = list(pick);
    if (!l.isOpen() || l.position() < 0)
        return std::nullopt;
    const bool supplier = pick == Pick::SupplierPurchase;
    Account a;
    a.id = l.integer(supplier ? QStringLiteral("FIRMAID") : QStringLiteral("MUSNO"));
    a.name = l.text(supplier ? QStringLiteral("ADI") : QStringLiteral("MUS_ADI"));
    return a;
}

// --- search as you type

const core::NameSearch& AccountPicks::names(Pick pick) const
{
    // Must split the panels exactly as list() does, or a key from one table would be looked up in
    // the other.
    return pick == Pick::SupplierPurchase ? d->supplierNames : d->customerNames;
}

// Moves the list's highlight to the account with this key.
bool AccountPicks::moveHighlight(Pick pick, qint64 id)
{
    // The signal goes out even when the key is not in the list; the caller learns that from the
    // result.
    const bool there = names(pick).moveTo(list(pick), id);
    Q_EMIT highlightChanged(pick, list(pick).position());
    return there;
}

void AccountPicks::searchTextChanged(const QString& text)
{
    // Repeated reports of the same text cost no query.
    if (text == search_)
        return;
    search_ = text;
    Q_EMIT stateChanged();
    if (!visible_)
        return;
    const Pick pick = *visible_;
    try {
        const core::NameSearch& n = names(pick);
        std::optional<qint64> id;
        // The panels match differently: the sale asks for a prefix in the same case, the return
        // for a prefix in any case. For suppliers a whole name in any case beats a prefix: if the
        // prefix search gives key 7 and the equal search key 3, id ends as 3.
        switch (pick) {
        case Pick::SaleOnAccount:
            id = n.first(core::NameMatch::PrefixSameCase, text);
            break;
        case Pick::CustomerReturn:
            id = n.first(core::NameMatch::PrefixAnyCase, text);
            break;
        case Pick::SupplierPurchase:
            id = n.first(core::NameMatch::PrefixSameCase, text);
            if (const auto same = n.first(core::NameMatch::EqualAnyCase, text))
                id = same;
            break;
        }
        // Without a match the highlight stays where it was, so it may rest on an account that does
        // not fit the text. That is why enterInSearch() checks the name again.
        if (id)
            moveHighlight(pick, *id);
    } catch (const fb::Error& e) {
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
    }
}

// --- the three ways to pick

void AccountPicks::enterInSearch()
{
    if (!visible_)
        return;
    const Pick which = *visible_;
    const bool supplier = which == Pick::SupplierPurchase;
    // Only the sale treats an empty field as giving up and hides the panel; the other two panels
    // send the empty text through the lookup below.
    if (which == Pick::SaleOnAccount && search_.isEmpty()) {
        engine_.prompter().message(QStringLiteral(" müsteri ismini bos gecemezsiniz"));
        return hideAndFocusBarcode();
    }
    try {
        // The typed text must name an account (case ignored). The account used
        // is the highlighted one; when the highlight is not on an account of
        // that name, it moves to the first one that has it.
        const core::NameSearch& n = names(which);
        const auto named = n.first(core::NameMatch::EqualAnyCase, search_);
        // The panel stays up with its text, so the name can be corrected.
        if (!named) {
            engine_.prompter().message(supplier ? QStringLiteral("firma bulunamadı") : QStringLiteral("müşteri bulunamadı"));
            return;
        }
        // Several accounts may share a name. If 4 and 9 both have the typed one and the highlight
        // is on 9, then 9 is kept although first() gave 4. From a row with another name the
        // highlight moves to 4, and nothing is picked if the list does not hold that key.
        const auto current = highlightedAccount(which);
        if (!(current && n.named(current->id, search_)) && !moveHighlight(which, *named))
            return;
    } catch (const fb::Error& e) {
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
        return;
    }
    pick(PickWay::TypedName);
}

void AccountPicks::enterInList()
{
    // Neither typed nor double-clicked, so pick() sets no special flag for it.
    pick(PickWay::ListEnter);
}

void AccountPicks::doubleClickInList()
{
    pick(PickWay::DoubleClick);
}

void AccountPicks::selectRow(int row)
{
    if (!visible_)
        return;
    core::Dataset& l = list(*visible_);
    // Selecting the current row again sends no signal, which keeps a grid that answers
    // highlightChanged with selectRow() from going round in circles.
    if (!l.isOpen() || row == l.position())
        return;
    l.moveTo(row);
    Q_EMIT highlightChanged(*visible_, l.position());
}

void AccountPicks::closePanel()
{
    hideAndFocusBarcode();
}

void AccountPicks::panelFocusIn()
{
    // The return panel is left out: its list is not read again when the focus comes or goes.
    if (!visible_ || *visible_ == Pick::CustomerReturn)
        return;
    try {
        list(*visible_).reread();
        Q_EMIT highlightChanged(*visible_, list(*visible_).position());
    } catch (const fb::Error& e) {
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
    }
}

void AccountPicks::panelFocusOut()
{
    if (!visible_ || *visible_ == Pick::CustomerReturn)
        return;
    // Leaving reads the list again just as entering does, then hands an empty barcode field the
    // focus. The panel itself stays up.
    panelFocusIn();
    engine_.setBarcode(QString());
    Q_EMIT engine_.focusBarcode();
}

void AccountPicks::showError(const QString& message)
{
    engine_.prompter().message(message, {}, ui::Icon::Error);
}

void AccountPicks::hideAndFocusBarcode()
{
    // Cleared before the signals, so that a focus-out raised while the panel is being hidden finds
    // no panel and does nothing. The search text and highlight are kept.
    visible_.reset();
    engine_.setBarcode(QString());
    Q_EMIT stateChanged();
    Q_EMIT engine_.focusBarcode();
}

void AccountPicks::pick(PickWay way)
{
    if (!visible_)
        return;
    const Pick which = *visible_;
    // Taken before the dialogs, so the account booked is the one named in the message even if the
    // highlight moves while they are open.
    const auto account = highlightedAccount(which);
    if (!account)
        return;
    ui::Prompter& p = engine_.prompter();
    switch (which) {
    case Pick::SaleOnAccount:
        p.message(account->name + QStringLiteral("  adlı müşteri seçildi"));
        break;
    case Pick::CustomerReturn:
        p.message(account->name + QStringLiteral(" adlı müşteri seçildi"));
        break;
    case Pick::SupplierPurchase:
        p.message(account->name + QStringLiteral(" adlı firma seçildi"));
        break;
    }
    const bool yes = which == Pick::CustomerReturn
        ? p.question(QStringLiteral("İade  olarak Kayit Et"), QStringLiteral("İade Onaylama"), ui::Icon::Warning)
        : p.question(QStringLiteral("Borc Olarak Kayit Et"), QStringLiteral("Borc Onaylama"), ui::Icon::Warning);
    // A refusal ends here, before the scale port or the receipt is touched.
    if (!yes)
        return hideAndFocusBarcode();

    // Only a double-click suspends the scale port, and suspendForPrint() does so only with the
    // receipt print switched on. Any later way out has to pass the endClosing() at the bottom,
    // also when the mode does not fit or the closing fails.
    const bool doubleClick = way == PickWay::DoubleClick;
    if (doubleClick)
        closing_.suspendForPrint();
    // The closing's rows are written only in the mode its key belongs to; in
    // the other mode the open receipt stays as it is.
    const QString required = which == Pick::SupplierPurchase ? QStringLiteral("giris") : QStringLiteral("satis");
    if (engine_.mode() == required) {
        // totals is left unset, so the closing adds up the open lines itself.
        ClosingRequest r;
        r.account = account->id;
        switch (which) {
        case Pick::SaleOnAccount: r.kind = ClosingKind::SaleOnAccount; break;
        case Pick::CustomerReturn:
            r.kind = ClosingKind::CustomerReturn;
            // Decides the wording of the sale row, and whether the cashier is written on the
            // account's movement rows.
            r.typedName = way == PickWay::TypedName;
            break;
        case Pick::SupplierPurchase:
            r.kind = ClosingKind::SupplierPurchase;
            r.doubleClick = way == PickWay::DoubleClick;
            // Asked before close() starts its unit of work, so no database rows are locked while
            // the dialog waits. The number goes onto each of the supplier's movement rows.
            r.invoice = p.input(QStringLiteral("Fatura no"), QStringLiteral("Faturano giriniz"), QString());
            break;
        }
        // The return picked by its typed name keeps a picture of the screen first.
        if (!(r.kind == ClosingKind::CustomerReturn && r.typedName && !savePicture()) && closing_.close(r))
            Q_EMIT closed(which);
    }
    // Runs after a failed closing too: the panel goes away while the receipt stays open, and the
    // account has to be picked again.
    hideAndFocusBarcode();
    if (doubleClick)
        closing_.endClosing();
}

// A picture of the screen at picturePath(); false (the error shown) when it could not be saved.
bool AccountPicks::savePicture()
{
    // No picture to take counts as success, so the return is still booked.
    if (!picture_)
        return true;
    const QString path = picturePath();
    // The folder is made first, since the picture is written to a path below the home folder that
    // may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString error = picture_->save(path);
    if (!error.isEmpty()) {
        engine_.prompter().message(error, {}, ui::Icon::Error);
        // pick() then skips the closing, so the receipt stays open. The picture comes before the
        // closing because that removes the open lines.
        return false;
    }
    return true;
}

} // namespace checkout
