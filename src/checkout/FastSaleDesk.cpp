/*
 * Runs a second receipt beside the main screen's and passes the keyboard between the two.
 * switchHere() shows the screen and gives its engine the gate marker, returnToMain() takes it
 * away, and functionKey() does nothing without it. A closing key goes through the question of its
 * rule, then closeReceipt(), which reads the totals afresh and hands them to the Closing. The
 * constructor ties both desks together with callbacks and signals, and the destructor takes the
 * callbacks out again, so the main desk must outlive this one.
 */
#include "checkout/FastSaleDesk.h"

#include "books/CashBook.h"
#include "checkout/ClosingKeyRules.h"
#include "checkout/SalesDesk.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

#include <QFileInfo>

namespace checkout {

namespace {

// Has to equal the gate of ReceiptConfig::fastSale(): the function keys compare with this text,
// LineEngine::enter() with the configured one.
const QString kGate = QStringLiteral("as");
const QString kFileName = QStringLiteral("KERVANA.GDB");

// Both paths name one database file: the same folder, the file names equal
// without regard to letter case.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    // The folder is compared letter for letter, so /a/KERVANA.GDB and /a/kervana.gdb match while
    // /A/kervana.gdb does not.
    return x.absolutePath() == y.absolutePath() && x.fileName().compare(y.fileName(), Qt::CaseInsensitive) == 0;
}

} // namespace

const QString FastSaleDesk::kOtherDatabase = QStringLiteral(
    "Hızlı satış ekranı yalnızca program klasöründeki KERVANA.GDB ile çalışır; ana ekran başka bir veri "
    "dosyasına bağlı");
const QString FastSaleDesk::kNoAccountSale = QStringLiteral("  hızlı satış ekranında versiye satıs yapamazsınız ");
const QString FastSaleDesk::kNotHere = QStringLiteral("HIZLISATIS EKRANINDA BU FONKSİYONU \rKULLANAMAZSINIZ");
const QString FastSaleDesk::kShortcuts = QStringLiteral(
    "F1: ana satış ekranına dön\rF4: iade ürün al\rF5: kendi tüketimim (eve giden)\rF7: kredi kartı ile satış\r"
    "F8: peşin satış\rS: son satışı sil\rY: satışı komple sil\rT: tanımsız ürün sat\rF: fiyatla ürün sat\r"
    "G: gramla ürün sat\rL: ürün listesi\r+Adedi: sonraki ürünün adedini bir artır");

// The closing, the product list and the quick keys are built on *engine_. Members are initialised
// in the order the class declares them and destroyed in reverse, so engine_ must stay declared
// before those three.
FastSaleDesk::FastSaleDesk(SalesDesk& main, const QString& file, QObject* parent)
    : QObject(parent), main_(main), file_(file.isEmpty() ? main.settings().homeFile(kFileName) : file),
      engine_(std::make_unique<LineEngine>(main.connection(), ReceiptConfig::fastSale(), main.saleSettings(),
                                           main.prompter())),
      closing_(std::make_unique<Closing>(*engine_)),
      productPick_(std::make_unique<ProductPick>(*engine_, core::NameMatch::EqualAnyCase)),
      quickKeys_(std::make_unique<QuickKeys>(*engine_, main.settings(), QuickKeyStyle::fastSale()))
{
    engine_->setCashier(main.user().userName);
    // LineEngine::open() passes the till on to the receipt, so it has to be set before the first
    // show().
    engine_->setTill(main.engine().till());
    engine_->setMarker(QString()); // the keyboard is the main screen's until the first switch
    // Each screen's numbers stay above the other's.
    engine_->setOtherScreen([this] { return main_.engine().receiptNumber(); });
    // 0 stands for no number while this engine is closed.
    main.engine().setOtherScreen([this] { return engine_->isOpen() ? engine_->receiptNumber() : 0; });
    connect(&main, &SalesDesk::fastSaleRequested, this, &FastSaleDesk::switchHere);
    // The main screen changes databases only while this one is idle.
    main.setOtherScreenInUse([this] { return engine_->isOpen() && engine_->hasLines(); });
    // Left with nothing parked (leaving requires it): closed for the run.
    connect(&main, &SalesDesk::leaveToMenu, this, &FastSaleDesk::close);
    // Lent to the label program (which also wants nothing parked): closed as on leaving.
    connect(&main, &SalesDesk::databaseLent, this, &FastSaleDesk::close);
    // The screen redraws on stateChanged, so a changed quantity or barcode reaches it through this
    // relay.
    connect(engine_.get(), &LineEngine::fieldsChanged, this, &FastSaleDesk::stateChanged);
    connect(engine_.get(), &LineEngine::focusBarcode, this, &FastSaleDesk::focusBarcode);
    connect(engine_.get(), &LineEngine::productListRequested, productPick_.get(), &ProductPick::show);
}

FastSaleDesk::~FastSaleDesk()
{
    // Both callbacks capture this object; empty ones keep the main desk from calling into it once
    // it is gone.
    main_.engine().setOtherScreen({});
    main_.setOtherScreenInUse({});
}

void FastSaleDesk::setErrorSound(ErrorSound& sound)
{
    engine_->setErrorSound(sound, main_.settings().homeFile(QStringLiteral("hata.wav")));
}

core::Dataset& FastSaleDesk::lines() const
{
    return engine_->lines();
}

QString FastSaleDesk::receiptNumberText() const
{
    return QString::number(engine_->receiptNumber());
}

void FastSaleDesk::showShortcuts()
{
    main_.prompter().message(kShortcuts, QStringLiteral("Kısayol Tuşları"));
    Q_EMIT focusBarcode();
}

void FastSaleDesk::tick()
{
    engine_->setWorkingDate(core::Clock::now().date());
}

bool FastSaleDesk::show()
{
    // While shown_ stays true, a switch here reads neither the lines, the number nor the quick
    // keys again.
    if (shown_)
        return true;
    fb::Connection& c = main_.connection();
    // A server path passes without comparison; a local one must name the same file as file_.
    if (!fb::isServerPath(c.params().path) && !sameFile(c.params().path, file_)) {
        main_.prompter().message(kOtherDatabase, {}, ui::Icon::Error);
        return false;
    }
    try {
        // Sets the date now, so a line entered before the next one-second call already has it.
        tick();
        if (!engine_->isOpen())
            engine_->open();
        if (!productPick_->isOpen())
            productPick_->open();
        // Needed even when open() was skipped: a first return with no lines hides the screen but
        // leaves the engine open.
        engine_->reloadLines();
        engine_->readReceiptNumber();
    } catch (const fb::Error& e) {
        main_.prompter().message(e.message(), {}, ui::Icon::Error);
        return false;
    }
    quickKeys_->load(); // a key row that cannot be read is said there; the screen shows all the same
    // Set only once everything above went through, so a failed attempt is repeated in full.
    shown_ = true;
    Q_EMIT shownChanged(true);
    return true;
}

void FastSaleDesk::switchHere()
{
    // After the first switch first_ is "ase" and fast_ still "BO", so another call stops here; the
    // first return sets fast_ to "DO" and opens the way again.
    const bool first = first_ == u"ade";
    if (!first && fast_ != u"DO")
        return; // between the first switch and the first return
    // A screen that could not be shown leaves every marker as it was, so the next F2 tries again.
    if (!show())
        return;
    if (first) {
        first_ = QStringLiteral("ase");
        main_.engine().clearProductPanel();
        main_.engine().reloadLines();
    }
    engine_->setMarker(kGate);
    main_.setActiveMarker(QStringLiteral("at"));
    engine_->setBarcode(QString());
    Q_EMIT focusBarcode();
    Q_EMIT stateChanged();
}

void FastSaleDesk::returnToMain()
{
    // A second F1 or click finds the marker already changed and does nothing, so one return writes
    // at most one KASA row.
    if (engine_->marker() != kGate)
        return;
    main_.engine().reloadLines();
    main_.setActiveMarker(QStringLiteral("ak"));
    main_.engine().setBarcode(QString());
    if (fast_ == u"BO") {
        fast_ = QStringLiteral("DO");
        engine_->setMarker(QStringLiteral("AL"));
        // A screen with parked lines stays shown, and the next switch finds it as it was; an empty
        // one is hidden and read again.
        if (!engine_->hasLines()) {
            shown_ = false;
            Q_EMIT shownChanged(false);
        }
        Q_EMIT mainRequested();
    } else {
        engine_->setMarker(QStringLiteral("ay"));
        // Sent before the row is written: the return is complete by then, and a failing write only
        // brings up a message.
        Q_EMIT mainRequested();
        try {
            main_.connection().work([&] { books::CashBook(main_.connection()).carryForward(engine_->receiptNumber()); });
        } catch (const fb::Error& e) {
            main_.prompter().message(e.message(), {}, ui::Icon::Error);
        }
    }
    Q_EMIT stateChanged();
}

void FastSaleDesk::functionKey(int n)
{
    if (engine_->marker() != kGate)
        return;
    // Handled before the test for lines, so an empty receipt can be left.
    if (n == 1)
        return returnToMain();
    if (n < 4 || n > 9)
        return; // F2, F3, F10, F11: nothing here
    // Without lines, or with no barcode in the current one, keys 4 to 9 do nothing and say
    // nothing.
    if (!engine_->hasLines() || engine_->lines().text(QStringLiteral("GCC_BARKOD")).isEmpty())
        return;
    if (n == 6 || n == 9) {
        main_.prompter().message(n == 6 ? kNoAccountSale : kNotHere);
        engine_->setBarcode(QString());
        Q_EMIT focusBarcode();
        return;
    }
    // Only 4, 5, 7 and 8 come this far, and closingKeyRule() must have a rule for each, since the
    // result is used at once. A rule with an empty question closes without asking.
    const ClosingKeyRule* rule = closingKeyRule(n);
    if (!rule->question.isEmpty() && !main_.prompter().question(rule->question, rule->caption, ui::Icon::Question)) {
        Q_EMIT focusBarcode();
        return;
    }
    closeReceipt(n);
}

void FastSaleDesk::closeReceipt(int key)
{
    // When the totals cannot be read the engine has already shown the error; closing now would use
    // the figures of an earlier reading.
    if (!engine_->computeTotals())
        return Q_EMIT focusBarcode();
    ClosingRequest request;
    request.kind = closingKindOf(key);
    request.totals = engine_->totals();
    // Only F8 asks for the money received, and only when the main screen's selector says so; the
    // change is shown before the receipt is closed.
    if (key == 8 && main_.changeSelector() == u"paraustu hesapla")
        showChange(main_.prompter(),
                   main_.prompter().input(QStringLiteral("Alinan Para"), QStringLiteral("Ucret"), QString()),
                   request.totals->amount);
    closing_->close(request);
    Q_EMIT stateChanged();
}

// The list and the keys are put away before the engine they work on. The markers fast_ and first_
// keep their values.
void FastSaleDesk::close()
{
    productPick_->close();
    quickKeys_->clear();
    engine_->close();
    if (shown_) {
        shown_ = false;
        Q_EMIT shownChanged(false);
    }
}

} // namespace checkout
