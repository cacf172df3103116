#include "checkout/SalesDesk.h"
#include "checkout/SerialDevices.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "checkout/ErrorSound.h"
#include "core/Numbers.h"
#include "core/ProgramLauncher.h"
#include "ui/Prompter.h"
#include "books/CashBook.h"
#include "books/ReceiptCounter.h"
#include "books/Receipts.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "devices/ScaleRegister.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <algorithm>
#include <climits>

namespace checkout {

namespace {

const QString kOpenReceipt = QStringLiteral("Acik Fisi Kapatin islem Gecersiz ");

quint32 bit(Panel p)
{
    return 1u << unsigned(p);
}


} // namespace

SalesDesk::SalesDesk(fb::Connection& main, const session::LoggedInUser& user, core::Settings& settings,
                     ui::Prompter& prompter, QObject* parent)
    : QObject(parent), conn_(main), user_(user), settings_(settings), prompter_(prompter),
      engine_(std::make_unique<LineEngine>(main, ReceiptConfig::mainScreen(), sale_, prompter)),
      ownLauncher_(std::make_unique<core::DetachedLauncher>()), launcher_(ownLauncher_.get()),
      caption_(shortcutCaption()), closing_(std::make_unique<Closing>(*engine_))
{
    picks_ = std::make_unique<AccountPicks>(*closing_, settings_);
    productPick_ = std::make_unique<ProductPick>(*engine_);
    quickKeys_ = std::make_unique<QuickKeys>(*engine_, settings_);
    connect(productPick_.get(), &ProductPick::stateChanged, this, &SalesDesk::stateChanged);
    devices_ = std::make_unique<SerialDevices>(conn_, prompter_);
    devices_->setPriceSource([this] { return engine_->productPanel().price; });
    devices_->setDecimalsSource([this] { return sale_.scaleDecimals; });
    connect(devices_.get(), &SerialDevices::reconnectFlagChanged, this,
            [this](const QString& flag) { closing_->setReconnectFlag(flag); });
    engine_->setDevices(*devices_);
    closing_->setScalePort(*devices_);
    connect(this, &SalesDesk::accountSalePickRequested, picks_.get(), &AccountPicks::startSaleOnAccount);
    connect(this, &SalesDesk::customerReturnPickRequested, picks_.get(), &AccountPicks::startCustomerReturn);
    connect(this, &SalesDesk::supplierPurchasePickRequested, picks_.get(), &AccountPicks::startSupplierPurchase);
    engine_->setCashier(user_.userName);
    engine_->setTill(settings_.till());
    applyRights(false);
    relay();
}

SalesDesk::~SalesDesk() = default;

void SalesDesk::relay()
{
    LineEngine* e = engine_.get();
    connect(e, &LineEngine::fieldsChanged, this, &SalesDesk::entryChanged);
    connect(e, &LineEngine::lineStored, this, [this] { // the discount is taken, a new sale begun
        lastChange_.clear();
        Q_EMIT stateChanged();
    });
    connect(e, &LineEngine::totalsChanged, this, &SalesDesk::totalsChanged);
    connect(e, &LineEngine::barcodeChanged, this, &SalesDesk::barcodeChanged);
    connect(e, &LineEngine::alarm, this, &SalesDesk::alarm);
    connect(e, &LineEngine::focusBarcode, this, &SalesDesk::focusBarcode);
    connect(e, &LineEngine::productListRequested, this, [this] {
        productPick_->show();
        Q_EMIT productListRequested();
    });
    connect(e, &LineEngine::lineEditChanged, this, &SalesDesk::stateChanged);
}

void SalesDesk::entryChanged()
{
    const QString& barcode = engine_->barcode();
    if (!lastChange_.isEmpty() && !barcode.isEmpty() && barcode != barcodeAtChange_)
        lastChange_.clear();
    Q_EMIT stateChanged();
}

void SalesDesk::setDevices(serial::ScaleRegister& devices)
{
    engine_->setDevices(devices);
}

void SalesDesk::setReceiptPrinter(std::unique_ptr<ReceiptPrinter> printer)
{
    if (!printer)
        return;
    closing_->setPrinter(*printer);
    printer_ = std::move(printer);
}

void SalesDesk::setErrorSound(ErrorSound& sound)
{
    engine_->setErrorSound(sound, settings_.homeFile(QStringLiteral("hata.wav")));
}

void SalesDesk::setProgramLauncher(core::ProgramLauncher& launcher)
{
    launcher_ = &launcher;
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
    return {
        {QStringLiteral("GCC_STOKADI"), QStringLiteral("Ürün Adı"), QString(), 0},
        {QStringLiteral("GCC_FIYATI"), QStringLiteral("Ürün Fiyatı"), QStringLiteral("0.00"), 0},
        {QStringLiteral("GCC_ADEDI"), QStringLiteral("Adedi/Gram"), QString(), 0, QStringLiteral("GCC_BIRIM"),
         ui::GridColumn::Unit::Grams}, // "750 g" on a weighed line
        {QStringLiteral("GCC_KDVS"), QStringLiteral("Kdv"), QStringLiteral("0.00"), 0},
        {QStringLiteral("GCC_TUTARI"), QStringLiteral("TUTARI"), QStringLiteral("0.00"), 0},
    };
}

QString SalesDesk::shortcutCaption()
{
    return QStringLiteral(
        "Kısayol Tuşları F1: anasatış ekranı& F2:hızlı satış ekranı& F3:çari müşteriden iade& F4:iade ürün al& "
        "F5:kendi tüketimim (eve giden)& F6:veresiye satış& F7:kredi kartı ile satış& F8:peşin satış& "
        "S:son satışı sil& Y:satışı komple sil& L:ürün listesi:    ");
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
    open_ = false;
    supervisor_ = false;
    panels_ = 0;
    lastChange_.clear();
    engine_->close();
    try {
        if (conn_.isAttached())
            conn_.detach();
        conn_.attach(settings_.connectParams(dataPath));
        core::upgradeSchema(conn_, engine_->till());
        supervisorPassword_ = session::SupervisorPassword::read(conn_);
        tick();
        engine_->open();
        applyRights(false);
        engine_->clearProductPanel();
        readBand();
        engine_->readReceiptNumber();
        devices_->databaseOpened();
    } catch (const fb::Error& e) {
        showError(e);
        Q_EMIT stateChanged();
        Q_EMIT totalsChanged();
        return false;
    }
    engine_->setQuantity(QString());
    try {
        picks_->open();
        productPick_->open();
    } catch (const fb::Error& e) {
        showError(e);
    }
    quickKeys_->load();
    open_ = true;
    clearAndFocus();
    Q_EMIT stateChanged();
    Q_EMIT totalsChanged();
    return true;
}

void SalesDesk::activate()
{
    if (!open_)
        return;
    engine_->clearProductPanel(false);
    Q_EMIT focusBarcode();
}

bool SalesDesk::parkedReceipt()
{
    return !fb::scalar(conn_, QStringLiteral("select first 1 GSC_IDN from GCR where TERMINAL = :till"),
                       {{QStringLiteral("till"), engine_->till()}})
                .isNull();
}

bool SalesDesk::leave()
{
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
    if (!storeOnLeaving())
        return false;
    close();
    Q_EMIT leaveToMenu();
    return true;
}

bool SalesDesk::storeOnLeaving()
{
    const qint64 receipt = engine_->receiptNumber();
    try {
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
    try {
        conn_.work([&] { books::CashBook(conn_).carryForward(engine_->receiptNumber()); });
    } catch (const fb::Error& e) {
        showError(e);
        return false;
    }
    return true;
}

bool SalesDesk::mayEndDay()
{
    hidePanel(Panel::Reports);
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
    if (open_)
        storeOnLeaving();
    close();
}

void SalesDesk::close()
{
    devices_->databaseClosing();
    picks_->close();
    productPick_->close();
    quickKeys_->clear();
    engine_->close();
    open_ = false;
    supervisor_ = false;
    panels_ = 0;
    lastChange_.clear();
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
    const QDateTime now = core::Clock::now();
    engine_->setWorkingDate(now.date());
    timeText_ = now.time().toString(QStringLiteral("HH:mm:ss"));
    Q_EMIT stateChanged();
}

void SalesDesk::marqueeTick()
{
    if (caption_.size() > 1)
        caption_ = caption_.mid(1) + caption_.left(1);
    Q_EMIT captionChanged(caption_);
}

// --- state as shown

QString SalesDesk::workingDateText() const
{
    return core::Numbers::instance().locale().toString(engine_->workingDate(), QLocale::ShortFormat);
}

QString SalesDesk::timeText() const
{
    return timeText_;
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
    return sale_.discount == 0 ? QString() : QStringLiteral("%") + QString::number(sale_.discount);
}

QString SalesDesk::scaleDecimals() const
{
    return sale_.scaleDecimals;
}








QString SalesDesk::windowSizeCaption() const
{
    return fullScreen_ ? QStringLiteral("Kckekran") : QStringLiteral("Tamekran");
}

bool SalesDesk::panelVisible(Panel panel) const
{
    if (panel == Panel::LineEdit)
        return engine_->lineEditVisible();
    if (panel == Panel::ProductList)
        return productPick_->isVisible();
    return (panels_ & bit(panel)) != 0;
}

QString SalesDesk::bandTotalText() const
{
    return core::Numbers::instance().money(band_[0]);
}

QString SalesDesk::bandProfitText() const
{
    return core::Numbers::instance().money(band_[1]);
}

QString SalesDesk::bandCollectionsText() const
{
    return core::Numbers::instance().money(band_[2]);
}

QString SalesDesk::bandPaymentsText() const
{
    return core::Numbers::instance().money(band_[3]);
}

void SalesDesk::readBand()
{
    const books::CashBalances b = books::CashBook(conn_).current();
    band_[0] = b.total;
    band_[1] = b.profit;
    band_[2] = b.collections;
    band_[3] = b.payments;
}

// Commands hidden by the logged-in user's rights; after supervisor mode the
// mode selector follows the stock right instead of the purchase right.
void SalesDesk::applyRights(bool afterSupervisor)
{
    const session::Rights& r = user_.rights;
    offered_.stockCommands = r.granted(session::right::StokGirisi);
    offered_.cashBook = r.granted(session::right::NakitGiris);
    offered_.suppliers = r.granted(session::right::Alis);
    offered_.customers = r.granted(session::right::Tahsilat);
    offered_.dayEnd = r.granted(session::right::Guncelleme);
    offered_.modeSelector = afterSupervisor ? r.granted(session::right::StokGirisi) : r.granted(session::right::Alis);
    offered_.passwordChange = false;
    offered_.totalsBand = false;
}

// --- commands



















void SalesDesk::setPriceLevel(const QString& level)
{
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
    sale_.discount = int(std::clamp<qint64>(percent, INT_MIN, INT_MAX));
    clearAndFocus();
    Q_EMIT stateChanged();
}

void SalesDesk::toggleWindowSize()
{
    fullScreen_ = !fullScreen_;
    Q_EMIT windowSizeChanged(fullScreen_);
    clearAndFocus();
    Q_EMIT stateChanged();
}

bool SalesDesk::productMasterAllowed()
{
    panels_ &= ~bit(Panel::Stock);
    Q_EMIT stateChanged();
    if (lines().rowCount() == 0)
        return true;
    prompter_.message(QStringLiteral("SATIŞ FİŞLERİNİ KAPATMADAN STOKTA DEGİŞİKLİK YAPAMAZSINIZ"));
    engine().setBarcode(QString());
    Q_EMIT engine().focusBarcode();
    return false;
}

void SalesDesk::depositRefund()
{
    const double amount = core::Numbers::instance().read(
        prompter_.input(QStringLiteral("Depozito alımı"), QStringLiteral("Ödenen Miktar")));
    if (amount == 0) {
        prompter_.message(QStringLiteral("gecersiz bir deger girdiniz işlem iptal edilecek"));
        return clearAndFocus();
    }
    const QDate day = engine_->workingDate();
    const QString cashier = core::text::cut(user_.userName, 20);
    try {
        conn_.work([&] {
            books::CashBook cash(conn_);
            cash.appendMove({day.startOfDay(), amount, QStringLiteral("cıkıs"), QStringLiteral("depozito alımı"), cashier, QString()});
            // The current cash-book row, changed in place and in the database.
            cash.payOut(amount);
            books::Receipts(conn_).append({engine_->receiptNumber(), day, amount, QStringLiteral("depozito alımı"),
                                           QStringLiteral("cikis"), std::nullopt, cashier});
        });
        readBand();
    } catch (const fb::Error& e) {
        showError(e);
    }
    clearAndFocus();
    Q_EMIT stateChanged();
}

void SalesDesk::showPanel(Panel panel)
{
    if (panel == Panel::LineEdit)
        return engine_->showLineEdit();
    if (panel == Panel::ProductList)
        return productPick_->show();
    panels_ |= bit(panel);
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::productPicture()
{
    panels_ &= ~bit(Panel::Stock);
    Q_EMIT stateChanged();
    quickKeys_->assignPicture();
}

void SalesDesk::scaleScreen()
{
    showPanel(Panel::Scale);
    devices_->openSettings();
}

void SalesDesk::connectScale()
{
    if (devices_->connectScale())
        hidePanel(Panel::Scale);
    Q_EMIT focusBarcode();
}

void SalesDesk::scaleSettingsPanel()
{
    panels_ |= bit(Panel::ScaleSettings);
    panels_ &= ~bit(Panel::Scale);
    Q_EMIT stateChanged();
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
    panels_ &= ~bit(panel);
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::keypad(const QString& key)
{
    if (key == u"C") {
        engine_->setBarcode(QString());
    } else if (key == u"Sil") {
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
    bool ok = false;
    try {
        ok = supervisorPassword_.ask(prompter_, conn_);
    } catch (const fb::Error& e) {
        showError(e);
    }
    if (ok) {
        supervisor_ = true;
        offered_ = Offered{true, true, true, true, true, true, true, true};
        try {
            readBand();
        } catch (const fb::Error& e) {
            showError(e);
        }
    }
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::supervisorOff()
{
    supervisor_ = false;
    applyRights(true);
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::backup()
{
    prompter_.message(QStringLiteral("Program kapatılacak Program açıken yedekleme yapılamaz"));
    // What leaving the screen stores is stored, and the database let go,
    // before the backup program starts on it.
    shutDown();
    launcher_->start(settings_.programPath(QStringLiteral("backup")));
    Q_EMIT quitRequested();
}

void SalesDesk::shelfLabels()
{
    prompter_.message(QStringLiteral("program minimize edilecek simge durumunda olacak "));
    Q_EMIT minimiseRequested();
    launcher_->start(settings_.programPath(QStringLiteral("labels")));
}

void SalesDesk::assistant()
{
    launcher_->start(settings_.programPath(QStringLiteral("assistant")));
    Q_EMIT focusBarcode();
}

} // namespace checkout
