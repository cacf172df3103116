/*
 * Runs the main sales screen on one database connection shared by the line engine, the closings,
 * the pick lists and the shop tools. Commands from the screen pass the checks on an open receipt,
 * a parked receipt or a missing server here, and are then handed to the part that does the work;
 * the parts' signals come back through relay() as signals of the desk. Whether the connection is
 * on the server or on the till's own database is decided by open() and followServer(), which both
 * attach through openOn(). The flags open_, offline_, lent_ and stranded_ record the result, and
 * the commands read them before touching the database.
 */
#include "checkout/SalesDesk.h"
#include "checkout/SerialDevices.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "checkout/ErrorSound.h"
#include "core/Numbers.h"
#include "core/ProgramLauncher.h"
#include "ui/Prompter.h"
#include "books/CashBook.h"
#include "books/OfflineQueue.h"
#include "books/TillDatabase.h"
#include "checkout/TillLink.h"
#include "books/ReceiptCounter.h"
#include "books/Receipts.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "devices/ScaleRegister.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace checkout {

namespace {

// Shared by leave() and setMode(), which both refuse while the receipt has lines.
const QString kOpenReceipt = QStringLiteral("Acik Fisi Kapatin islem Gecersiz ");

} // namespace

// The later parts are built from *engine_, *closing_ and *state_. C++ initialises members in the
// order the class declares them, not in the order written here, so those three must stay declared
// ahead of closings_ and tools_.
SalesDesk::SalesDesk(fb::Connection& main, const session::LoggedInUser& user, core::Settings& settings,
                     ui::Prompter& prompter, QObject* parent)
    : QObject(parent), conn_(main), user_(user), settings_(settings), prompter_(prompter),
      engine_(std::make_unique<LineEngine>(main, ReceiptConfig::mainScreen(), sale_, prompter)),
      state_(std::make_unique<SalesScreenState>(main, user_, prompter)),
      closing_(std::make_unique<Closing>(*engine_)),
      closings_(std::make_unique<ReceiptClosings>(*engine_, *closing_, *state_, prompter)),
      tools_(std::make_unique<ShopTools>(main, settings, prompter, *engine_, *state_, user_, [this] { shutDown(); }))
{
    picks_ = std::make_unique<AccountPicks>(*closing_, settings_);
    productPick_ = std::make_unique<ProductPick>(*engine_);
    quickKeys_ = std::make_unique<QuickKeys>(*engine_, settings_);
    connect(productPick_.get(), &ProductPick::stateChanged, this, &SalesDesk::stateChanged);
    devices_ = std::make_unique<SerialDevices>(conn_, prompter_);
    // The price and the decimals are read through lambdas when the devices ask, so a change of
    // product or setting after construction is seen without telling the devices again.
    devices_->setPriceSource([this] { return engine_->productPanel().price; });
    devices_->setDecimalsSource([this] { return sale_.scaleDecimals; });
    connect(devices_.get(), &SerialDevices::reconnectFlagChanged, this,
            [this](const QString& flag) { closing_->setReconnectFlag(flag); });
    engine_->setDevices(*devices_);
    closing_->setScalePort(*devices_);
    // A pick request travels from ReceiptClosings through relay() to the desk's own signal, and
    // from there to AccountPicks. Anything else listening to the desk's signal hears the same
    // request.
    connect(this, &SalesDesk::accountSalePickRequested, picks_.get(), &AccountPicks::startSaleOnAccount);
    connect(this, &SalesDesk::customerReturnPickRequested, picks_.get(), &AccountPicks::startCustomerReturn);
    connect(this, &SalesDesk::supplierPurchasePickRequested, picks_.get(), &AccountPicks::startSupplierPurchase);
    engine_->setCashier(user_.userName);
    engine_->setTill(settings_.till());
    relay();
}

SalesDesk::SalesDesk(const session::Context& context, QObject* parent)
    : SalesDesk(context.sales, context.user, context.settings, context.prompter, parent)
{
    // Only this constructor sets windows_. It keeps an address, so the object behind
    // context.windows must outlive the desk.
    windows_ = &context.windows;
}

SalesDesk::~SalesDesk()
{
    // The link's reports call followServer(), which uses the engine, the picks and the connection.
    // Stopping it first means no report arrives while those members are being destroyed.
    stopLink();
}

void SalesDesk::relay()
{
    LineEngine* e = engine_.get();
    connect(e, &LineEngine::fieldsChanged, this, &SalesDesk::entryChanged);
    connect(e, &LineEngine::lineStored, this, [this] { // the discount is taken, a new sale begun
        closings_->forgetChange();
        Q_EMIT stateChanged();
    });
    connect(e, &LineEngine::totalsChanged, this, &SalesDesk::totalsChanged);
    connect(e, &LineEngine::barcodeChanged, this, &SalesDesk::barcodeChanged);
    connect(e, &LineEngine::alarm, this, &SalesDesk::alarm);
    connect(e, &LineEngine::focusBarcode, this, &SalesDesk::focusBarcode);
    // The panel is opened before the signal goes out, so a listener that asks panelVisible()
    // already gets the new state.
    connect(e, &LineEngine::productListRequested, this, [this] {
        productPick_->show();
        Q_EMIT productListRequested();
    });
    connect(e, &LineEngine::lineEditChanged, this, &SalesDesk::stateChanged);

    SalesScreenState* st = state_.get();
    connect(st, &SalesScreenState::changed, this, &SalesDesk::stateChanged);
    connect(st, &SalesScreenState::captionChanged, this, &SalesDesk::captionChanged);
    connect(st, &SalesScreenState::windowSizeChanged, this, &SalesDesk::windowSizeChanged);

    ReceiptClosings* c = closings_.get();
    connect(c, &ReceiptClosings::stateChanged, this, &SalesDesk::stateChanged);
    connect(c, &ReceiptClosings::totalsChanged, this, &SalesDesk::totalsChanged);
    connect(c, &ReceiptClosings::focusBarcode, this, &SalesDesk::focusBarcode);
    connect(c, &ReceiptClosings::keyPosted, this, &SalesDesk::keyPosted);
    connect(c, &ReceiptClosings::fastSaleRequested, this, &SalesDesk::fastSaleRequested);
    connect(c, &ReceiptClosings::customerReturnPickRequested, this, &SalesDesk::customerReturnPickRequested);
    connect(c, &ReceiptClosings::accountSalePickRequested, this, &SalesDesk::accountSalePickRequested);
    connect(c, &ReceiptClosings::supplierPurchasePickRequested, this, &SalesDesk::supplierPurchasePickRequested);

    ShopTools* t = tools_.get();
    connect(t, &ShopTools::stateChanged, this, &SalesDesk::stateChanged);
    connect(t, &ShopTools::focusBarcode, this, &SalesDesk::focusBarcode);
    connect(t, &ShopTools::quitRequested, this, &SalesDesk::quitRequested);
    connect(t, &ShopTools::minimiseRequested, this, &SalesDesk::minimiseRequested);
    // The first callback says whether the database was really given up, the second opens it again.
    // They are the only link between the tools and lent_.
    t->setLending([this] { return lendDatabase(); }, [this] { takeDatabaseBack(); });
}

void SalesDesk::entryChanged()
{
    // This runs on any change of the entry fields, so the closings are handed the current barcode
    // even when another field changed.
    closings_->barcodeTyped(engine_->barcode());
    Q_EMIT stateChanged();
}

void SalesDesk::setDevices(serial::ScaleRegister& devices)
{
    // Only the engine changes over; the closing keeps the devices_ object it got in the
    // constructor as its scale port.
    engine_->setDevices(devices);
}

void SalesDesk::setReceiptPrinter(std::unique_ptr<ReceiptPrinter> printer)
{
    // A null printer leaves the present one in use.
    if (!printer)
        return;
    // The closing is pointed at the new printer before the move below destroys the old one, so it
    // is not left referring to a deleted object.
    closing_->setPrinter(*printer);
    printer_ = std::move(printer);
}

void SalesDesk::setErrorSound(ErrorSound& sound)
{
    engine_->setErrorSound(sound, settings_.homeFile(QStringLiteral("hata.wav")));
}

LineEngine& SalesDesk::engine() const
{
    return *engine_;
}

core::Dataset& SalesDesk::lines() const
{
    return engine_->lines();
}

QList<ui::GridColumn> SalesDesk::receiptColumns()
{
    // The quantity has no number format because its column holds pieces or grams, depending on
    // GCC_BIRIM; the price, VAT and amount columns show two decimals.
    return {
        {QStringLiteral("GCC_STOKADI"), QStringLiteral("Ürün Adı"), QString(), 0},
        {QStringLiteral("GCC_FIYATI"), QStringLiteral("Ürün Fiyatı"), QStringLiteral("0.00"), 0},
        {QStringLiteral("GCC_ADEDI"), QStringLiteral("Adedi/Gram"), QString(), 0, QStringLiteral("GCC_BIRIM"),
         ui::GridColumn::Unit::Grams}, // "750 g" on a weighed line
        {QStringLiteral("GCC_KDVS"), QStringLiteral("Kdv"), QStringLiteral("0.00"), 0},
        {QStringLiteral("GCC_TUTARI"), QStringLiteral("TUTARI"), QStringLiteral("0.00"), 0},
    };
}

void SalesDesk::showError(const fb::Error& e)
{
    prompter_.message(e.message(), {}, ui::Icon::Error);
}

void SalesDesk::clearAndFocus()
{
    engine_->setBarcode(QString());
    Q_EMIT focusBarcode();
}

// --- lifecycle

bool SalesDesk::open(const QString& dataPath)
{
    // Kept for followServer() and takeDatabaseBack(), which open the same database again later
    // without being given a path.
    dataPath_ = dataPath;
    lent_ = false;
    // The old link goes before the connection is touched, so none of its reports can start a
    // change of database in the middle of this one.
    stopLink();
    const fb::ConnectParams server = settings_.connectParams(dataPath);
    const bool onServer = keepLink_ && fb::isServerPath(server.path);
    try {
        // Only a lost connection to a server path leads to the till's own database. Any other
        // error, such as a failing schema upgrade, is shown, and the screen stays closed because
        // openOn() cleared open_ first.
        openOn(server, false);
    } catch (const fb::Error& e) {
        // A till on a server that cannot be reached sells on its own
        // database, when it holds the copy and numbers to sell with.
        if (!(onServer && e.isConnectionLost() && openOffline())) {
            showError(e);
            Q_EMIT stateChanged();
            Q_EMIT totalsChanged();
            return false;
        }
    }
    // This must come before startLink(): followServer() ignores reports while the desk is neither
    // open nor stranded.
    finishOpening();
    // The link is started after an offline opening too, since its reports are what bring the till
    // back to the server.
    if (onServer)
        startLink(server);
    clearAndFocus();
    Q_EMIT stateChanged();
    Q_EMIT totalsChanged();
    return true;
}

// Throws fb::Error to its caller and does not set open_; finishOpening() does that once everything
// has succeeded. The flags are cleared before the old database is let go, so a failure at any
// later step leaves the desk marked as not open.
void SalesDesk::openOn(const fb::ConnectParams& params, bool offline)
{
    open_ = false;
    offline_ = false;
    engine_->setOffline(false);
    state_->closed();
    closings_->forgetChange();
    engine_->close();
    if (conn_.isAttached())
        conn_.detach();
    conn_.attach(params);
    // Set only after attach() succeeded, so a failed attach leaves both the desk and the engine
    // marked as online. The engine must know it before its open() below.
    engine_->setOffline(offline);
    offline_ = offline;
    core::upgradeSchema(conn_, engine_->till());
    // Gives the engine its working date before it opens and reads the receipt number.
    tick();
    engine_->open();
    state_->opened();
    engine_->clearProductPanel();
    engine_->readReceiptNumber();
    devices_->databaseOpened();
}

// Returns true only when the till can really sell alone: its database file exists and opens, its
// block of receipt numbers has some left, and STOK holds at least one product. A block with left()
// at 0 is refused even if the products are there.
bool SalesDesk::openOffline()
{
    const QString path = books::tillDatabasePath(settings_.home(), engine_->till());
    if (!QFileInfo::exists(path))
        return false;
    try {
        fb::ConnectParams local = settings_.connectParams(path);
        // Sets the path again after connectParams(), so the file opened is the one whose existence
        // was just checked.
        local.path = path;
        openOn(local, true);
        const auto block = books::OfflineQueue(conn_).block();
        if (block && block->left() > 0 && !fb::scalar(conn_, QStringLiteral("select first 1 STK_IDN from STOK")).isNull())
            return true;
    } catch (const fb::Error&) {
    }
    // No copy or no numbers yet: the till cannot sell without its server.
    engine_->close();
    // openOn() may have marked the desk offline and attached before the checks failed, so both are
    // undone here. An error while detaching is swallowed: the answer is already no, and the caller
    // shows or handles the loss.
    engine_->setOffline(false);
    offline_ = false;
    try {
        if (conn_.isAttached())
            conn_.detach();
    } catch (const fb::Error&) {
    }
    return false;
}

// Second half of an opening, used after either database was attached. An error in the pick lists
// is shown but does not stop the desk from opening, because sales can be entered without them.
void SalesDesk::finishOpening()
{
    engine_->setQuantity(QString());
    try {
        picks_->open();
        productPick_->open();
    } catch (const fb::Error& e) {
        showError(e);
    }
    quickKeys_->load();
    open_ = true;
}

// Between two receipts only: the open one stays where its lines are.
void SalesDesk::followServer(bool answered, bool canSellOffline)
{
    // A lent database must not be attached again, and a desk closed on purpose must stay closed; a
    // stranded one is closed too but wants to be reopened. The change is made with openOn() and
    // not open(), since open() would destroy the link whose report is being handled.
    if (lent_ || (!open_ && !stranded_))
        return;
    // offline_ == !answered means the desk is already where it belongs: offline with no answer, or
    // online with one. Lines on the receipt, the marker "at" or another user of the connection put
    // the change off until a later report. A stranded desk skips these tests, having no open
    // receipt to protect.
    if (open_ && (engine_->hasLines() || offline_ == !answered || engine_->marker() == u"at"
                  || (otherInUse_ && otherInUse_())))
        return;
    if (!answered && !canSellOffline)
        return; // each action says the server cannot be reached, as without a till's database
    // These parts are closed while the old database is still attached; openOn() detaches it. A
    // stranded desk closed them on an earlier report.
    if (open_) {
        devices_->databaseClosing();
        picks_->close();
        productPick_->close();
        quickKeys_->clear();
    }
    bool opened = false;
    // An answer to the link does not guarantee that this connection opens, so a failure here falls
    // through to the till's own database below.
    if (answered) {
        try {
            openOn(settings_.connectParams(dataPath_), false);
            opened = true;
        } catch (const fb::Error&) {
        }
    }
    if (!opened)
        opened = openOffline();
    // Neither database opened: the screen waits for the server's next answer.
    stranded_ = !opened;
    if (opened)
        finishOpening();
    clearAndFocus();
    Q_EMIT stateChanged();
    Q_EMIT totalsChanged();
}

QString SalesDesk::serverBannerText() const
{
    // The number of waiting receipts comes from the link's last report, so it reads 0 until the
    // first one arrives.
    if (!offline_)
        return {};
    return QStringLiteral("Sunucuya ulaşılamıyor: satışlar bu kasada saklanıyor (%1 fiş bekliyor)").arg(linkWaiting_);
}

void SalesDesk::sayLent()
{
    prompter_.message(QStringLiteral("Raf etiketi programı açık: satış ekranı veritabanını ona bıraktı.\r"
                                     "Etiket programını kapatınca satış ekranı kendiliğinden açılır."));
    Q_EMIT minimiseRequested();
}

void SalesDesk::activate()
{
    if (lent_)
        return sayLent();
    if (!open_)
        return;
    engine_->clearProductPanel(false);
    Q_EMIT focusBarcode();
}

// Tells whether GCR holds a row of this till, whatever receipt it belongs to. It throws fb::Error
// when the query fails, and callers treat that as a refusal.
bool SalesDesk::parkedReceipt()
{
    return !fb::scalar(conn_, QStringLiteral("select first 1 GSC_IDN from GCR where TERMINAL = :till"),
                       {{QStringLiteral("till"), engine_->till()}})
                .isNull();
}

// Returns true when the desk has let go and the menu may be shown. The tests run from cheap to
// costly, and the cashier is asked only when nothing else stands in the way, so a yes is not
// followed by a refusal over an open receipt.
bool SalesDesk::leave()
{
    // Its database is the label program's until that ends: the screen waits for it.
    if (lent_) {
        sayLent();
        return false;
    }
    // With no database open there is nothing to store or detach, so the question is skipped as
    // well.
    if (!open_) {
        Q_EMIT leaveToMenu();
        return true;
    }
    if (engine_->hasLines()) {
        prompter_.message(kOpenReceipt);
        return false;
    }
    try {
        if (parkedReceipt()) {
            prompter_.message(QStringLiteral(
                "hızlı satış ekranına yönlendiriliyorsunuz AÇIK SATIŞ İŞLEMİNİ KAPATIN VEYA İPTAL EDİN "));
            Q_EMIT fastSaleRequested();
            return false;
        }
    } catch (const fb::Error& e) {
        showError(e);
        return false;
    }
    if (!prompter_.question(QStringLiteral("Ana menüye dönmek İstiyormusunuz"), QStringLiteral("Dikkat"),
                            ui::Icon::Question)) {
        Q_EMIT focusBarcode();
        return false;
    }
    // The counter and the cash row need the connection, so they are written before close()
    // detaches it. If that fails, the cashier stays on the screen.
    if (!storeOnLeaving())
        return false;
    close();
    Q_EMIT leaveToMenu();
    return true;
}

// Returns true once the database is free for the label program. Any refusal has shown its message
// and leaves the desk open, except that a desk already closed returns false silently.
bool SalesDesk::lendDatabase()
{
    if (!open_)
        return false;
    if (refusedOffline())
        return false;
    bool parked = false;
    try {
        parked = parkedReceipt();
    } catch (const fb::Error& e) {
        showError(e);
        return false;
    }
    if (engine_->hasLines() || parked) {
        prompter_.message(QStringLiteral("Raf etiketi programı bu bilgisayardaki veritabanını satış ekranı onu "
                                         "bırakınca açabilir:\rönce açık fişi (hızlı satış ekranındakini de) kapatın "
                                         "veya iptal edin."));
        clearAndFocus();
        return false;
    }
    if (!storeOnLeaving())
        return false;
    // close() also stops the link, so no report can reopen the database during the loan. It leaves
    // dataPath_ alone, which takeDatabaseBack() needs.
    close();
    lent_ = true;
    Q_EMIT databaseLent();
    return true;
}

void SalesDesk::takeDatabaseBack()
{
    // A second call, or one without a loan, does nothing. The window is restored whatever open()
    // returns, so an error leaves the cashier in front of the screen.
    if (!lent_)
        return;
    lent_ = false;
    Q_EMIT takingDatabaseBack();
    open(dataPath_);
    Q_EMIT restoreRequested();
}

bool SalesDesk::storeOnLeaving()
{
    const qint64 receipt = engine_->receiptNumber();
    try {
        // Both writes share one unit of work, so a failure leaves neither the counter touched nor
        // a cash-book row behind.
        conn_.work([&] {
            // The receipt counter's time; its number is the tills' own and never moves back.
            books::ReceiptCounter(conn_).touch(core::Clock::now(), receipt);
            // The "anamenu" carry-forward row of the cash book.
            books::CashBook(conn_).carryForward(receipt);
        });
    } catch (const fb::Error& e) {
        showError(e);
        return false;
    }
    return true;
}

bool SalesDesk::carryCashForward()
{
    // The cash book is carried forward on the server only; offline the action ends with the
    // message of refusedOffline().
    if (refusedOffline())
        return false;
    try {
        conn_.work([&] { books::CashBook(conn_).carryForward(engine_->receiptNumber()); });
    } catch (const fb::Error& e) {
        showError(e);
        return false;
    }
    return true;
}

// The parked receipt is looked up only when the main receipt has no lines, so one message at most
// is shown. A failing query also answers no, because the state of the till is then unknown.
bool SalesDesk::mayEndDay()
{
    hidePanel(Panel::Reports);
    if (refusedOffline())
        return false;
    QString refusal;
    try {
        if (lines().rowCount() > 0)
            refusal = QStringLiteral("lütfen önce acık fişi kapatın ");
        else if (parkedReceipt())
            refusal = QStringLiteral("lütfen önce HIZLI SATIŞ EKRANINI KAPATIN FİŞ  AÇIK");
    } catch (const fb::Error& e) {
        showError(e);
        return false;
    }
    if (refusal.isEmpty())
        return true;
    prompter_.message(refusal);
    Q_EMIT focusBarcode();
    return false;
}

void SalesDesk::shutDown()
{
    // Unlike leave(), a failed store does not keep the program open: its error has been shown and
    // the closing goes on.
    if (open_)
        storeOnLeaving();
    close();
}

void SalesDesk::startLink(const fb::ConnectParams& server)
{
    stopLink();
    try {
        const QString till = engine_->till();
        // The runner gets its own connection parameters and the path of the till's database
        // instead of conn_, which the desk detaches and attaches again as it changes sides. If it
        // cannot be made, the desk stays open without a link.
        link_ = std::make_unique<TillLinkRunner>(server, books::tillDatabasePath(settings_.home(), till), till);
    } catch (const fb::Error& e) {
        showError(e);
        return;
    }
    // Connected before start() so the first report is not missed. The counts are stored before
    // followServer() runs, because that emits stateChanged and the banner is then drawn from them.
    connect(link_.get(), &TillLinkRunner::reported, this, [this](const TillLink::Round& round) {
        linkOnline_ = round.online;
        linkWaiting_ = round.waiting;
        followServer(round.online, round.canSellOffline);
        Q_EMIT stateChanged();
    });
    link_->start();
}

void SalesDesk::stopLink()
{
    // The values go back to "online, nothing waiting", so a later opening does not show the
    // figures of an old link. Clearing stranded_ withdraws the wish to reopen.
    link_.reset();
    stranded_ = false;
    linkOnline_ = true;
    linkWaiting_ = 0;
}

// The parts are closed before the connection they read from is detached. An error in detaching is
// shown, but the desk counts as closed by then, since the flags were cleared earlier.
void SalesDesk::close()
{
    stopLink();
    devices_->databaseClosing();
    picks_->close();
    productPick_->close();
    quickKeys_->clear();
    engine_->close();
    open_ = false;
    offline_ = false;
    engine_->setOffline(false);
    state_->closed();
    closings_->forgetChange();
    try {
        if (conn_.isAttached())
            conn_.detach();
    } catch (const fb::Error& e) {
        showError(e);
    }
    Q_EMIT stateChanged();
}

void SalesDesk::tick()
{
    // One reading of the clock serves both values, so the date and time cannot fall on different
    // sides of midnight.
    const QDateTime now = core::Clock::now();
    engine_->setWorkingDate(now.date());
    state_->setTime(now.time().toString(QStringLiteral("HH:mm:ss")));
    Q_EMIT stateChanged();
}

// --- state as shown

QString SalesDesk::workingDateText() const
{
    return core::Numbers::instance().locale().toString(engine_->workingDate(), QLocale::ShortFormat);
}

QString SalesDesk::receiptNumberText() const
{
    return QString::number(engine_->receiptNumber());
}

QString SalesDesk::cashierText() const
{
    return user_.userName;
}

QString SalesDesk::mode() const
{
    return engine_->mode();
}

QString SalesDesk::priceLevel() const
{
    return sale_.priceLevel;
}

int SalesDesk::discount() const
{
    return sale_.discount;
}

QString SalesDesk::modeBannerText() const
{
    if (engine_->mode() != u"giris")
        return {};
    return QStringLiteral("DİKKAT: İşlem şekli GİRİŞ, ürünler ALIŞ fiyatıyla yazılıyor. Satış için \"satis\" seçin.");
}

QString SalesDesk::discountText() const
{
    // A discount of 10 shows as "%10", the Turkish way of writing it; 0 shows nothing.
    return sale_.discount == 0 ? QString() : QStringLiteral("%") + QString::number(sale_.discount);
}

QString SalesDesk::scaleDecimals() const
{
    return sale_.scaleDecimals;
}

bool SalesDesk::panelVisible(Panel panel) const
{
    // The line edit belongs to the engine and the product list to ProductPick; the other panels
    // are kept in the screen state. showPanel() and hidePanel() split them the same way, and the
    // three must agree.
    if (panel == Panel::LineEdit)
        return engine_->lineEditVisible();
    if (panel == Panel::ProductList)
        return productPick_->isVisible();
    return state_->shown(panel);
}

// --- commands

void SalesDesk::setPriceLevel(const QString& level)
{
    // The level is fixed while lines are open, so one receipt does not mix two price levels. The
    // stateChanged after a refusal, or after a no to the question, makes the selector show the
    // level still in force.
    if (engine_->hasLines()) {
        prompter_.message(QStringLiteral("SATIŞ FİŞLERİNİ KAPATMADAN SATIŞ \r FİYATINDA DEGİŞİKLİK YAPAMAZSINIZ"));
        clearAndFocus();
        Q_EMIT stateChanged();
        return;
    }
    if (level != sale_.priceLevel
        && prompter_.question(QStringLiteral("Ürün satış fiyatı degiştirme"), QStringLiteral("Satış fiyatı degişikligi"),
                              ui::Icon::Warning))
        sale_.priceLevel = level;
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::setMode(const QString& mode)
{
    if (mode != sale_.mode) {
        if (engine_->hasLines())
            prompter_.message(kOpenReceipt);
        else
            sale_.mode = mode;
    }
    Q_EMIT stateChanged(); // a refused change puts the selector back
    Q_EMIT focusBarcode();
}

void SalesDesk::setScaleDecimals(const QString& decimals)
{
    sale_.scaleDecimals = decimals;
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::setActiveMarker(const QString& marker)
{
    engine_->setMarker(marker);
}

void SalesDesk::askDiscount()
{
    const qint64 percent = core::Numbers::readWhole(prompter_.input(QStringLiteral("iskonto oranı girin"), QStringLiteral(" yüzde olarak")));
    // Clamped before narrowing from 64 bits: an entry of 3000000000 becomes 2147483647 instead of
    // wrapping round to a negative number.
    sale_.discount = int(std::clamp<qint64>(percent, INT_MIN, INT_MAX));
    clearAndFocus();
    Q_EMIT stateChanged();
}

void SalesDesk::toggleWindowSize()
{
    state_->toggleWindowSize();
    clearAndFocus();
    Q_EMIT stateChanged();
}

// Returns true only with the server in use, no lines on the receipt and no parked one. A failing
// query falls through to the refusal at the end.
bool SalesDesk::productMasterAllowed()
{
    state_->hide(Panel::Stock);
    if (refusedOffline())
        return false;
    if (lines().rowCount() > 0) {
        prompter_.message(QStringLiteral("SATIŞ FİŞLERİNİ KAPATMADAN STOKTA DEGİŞİKLİK YAPAMAZSINIZ"));
        engine().setBarcode(QString());
        // Emitted on the engine; relay() passes it on as the desk's own focusBarcode.
        Q_EMIT engine().focusBarcode();
        return false;
    }
    try {
        if (!parkedReceipt())
            return true;
        prompter_.message(
            QStringLiteral(" F2 TUŞUNA BASARAK HIZLI SATIŞ EKRANINI AÇIN AÇIK SATIŞ İŞLEMİNİ KAPATIN VEYA İPTAL EDİN"));
    } catch (const fb::Error& e) {
        showError(e);
    }
    Q_EMIT focusBarcode();
    return false;
}

void SalesDesk::showPanel(Panel panel)
{
    if (panel == Panel::LineEdit)
        return engine_->showLineEdit();
    if (panel == Panel::ProductList)
        return productPick_->show();
    state_->show(panel);
    Q_EMIT focusBarcode();
}

void SalesDesk::productPicture()
{
    state_->hide(Panel::Stock);
    if (refusedOffline())
        return;
    quickKeys_->assignPicture();
}

void SalesDesk::scaleScreen()
{
    showPanel(Panel::Scale);
    devices_->openSettings();
}

void SalesDesk::connectScale()
{
    // The panel stays up when the connection fails, so the cashier can try again.
    // closeScaleSettings() treats its panel the same way.
    if (devices_->connectScale())
        hidePanel(Panel::Scale);
    Q_EMIT focusBarcode();
}

void SalesDesk::scaleSettingsPanel()
{
    state_->swapScaleForSettings();
}

void SalesDesk::closeScaleSettings()
{
    if (devices_->closeSettings())
        hidePanel(Panel::ScaleSettings);
    Q_EMIT focusBarcode();
}

void SalesDesk::hidePanel(Panel panel)
{
    if (panel == Panel::LineEdit)
        return engine_->closeLineEdit();
    if (panel == Panel::ProductList)
        return productPick_->closePanel();
    state_->hide(panel);
    Q_EMIT focusBarcode();
}

void SalesDesk::keypad(const QString& key)
{
    // Keys other than those named here change nothing and only return the focus to the barcode.
    // Digits and the comma go through barcodeTextChanged(), as whole new text and not as a single
    // character.
    if (key == u"C") {
        engine_->setBarcode(QString());
    } else if (key == u"Sil") {
        // Removes the last character: "869" becomes "86". An empty barcode chops 0, because
        // chopping more than the length is not allowed by QString.
        engine_->barcodeTextChanged(engine_->barcode().chopped(engine_->barcode().isEmpty() ? 0 : 1));
    } else if (key == u"Enter") {
        engine_->enter();
    } else if (key == u"Kapat") {
        hidePanel(Panel::Keypad);
    } else if (key.size() == 1 && (key[0].isDigit() || key[0] == u',')) {
        engine_->barcodeTextChanged(engine_->barcode() + key);
    }
    Q_EMIT focusBarcode();
}

void SalesDesk::supervisorOn()
{
    state_->supervisorOn();
    Q_EMIT focusBarcode();
}

void SalesDesk::supervisorOff()
{
    state_->supervisorOff();
    Q_EMIT focusBarcode();
}

// --- closing the receipt

void SalesDesk::functionKey(int n)
{
    // The fast-sale screen keeps no queue: it waits for the server.
    if (open_ && n == 2 && engine_->marker() == u"ak" && refusedOffline())
        return;
    if (open_)
        closings_->functionKey(n);
}

void SalesDesk::depositRefund()
{
    if (!refusedOffline())
        tools_->depositRefund();
}

// Returns true when it has refused, so callers use it as a guard and return at once. It also shows
// the message and clears the barcode, so it is not a plain test of offline_.
bool SalesDesk::refusedOffline()
{
    if (!offline_)
        return false;
    prompter_.message(Closing::kNeedsServer);
    clearAndFocus();
    return true;
}

void SalesDesk::setChangeSelector(const QString& item)
{
    closings_->setChangeSelector(item);
}

void SalesDesk::setPrintSwitch(bool on)
{
    closing_->setPrintSwitch(on);
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::printButton()
{
    // Turns the switch to the opposite of the text shown: "basılsın" turns printing off, any other
    // text turns it on.
    setPrintSwitch(printSwitchText() != u"basılsın");
}

void SalesDesk::printToolsButton()
{
    // The caption names what the next press will do, not the present state. At "Fiş Basılsın" a
    // press turns printing on and the caption becomes "Fiş Basılmasın"; the explanation is shown
    // only in that direction.
    const bool on = printToolsCaption_ == u"Fiş Basılsın";
    if (on)
        prompter_.message(QStringLiteral("Her satıştan sonra otomatik olarak satış fişi verilecek\r eger yazıcınız "
                                         "bağlı degilse bu tuşu kullanmayın işlemin iptalı için tekrar aynı tuşu "
                                         "tıklayım"));
    printToolsCaption_ = on ? QStringLiteral("Fiş Basılmasın") : QStringLiteral("Fiş Basılsın");
    setPrintSwitch(on);
}

} // namespace checkout
