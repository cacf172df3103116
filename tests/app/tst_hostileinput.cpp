// ctest-label: db
// Every input box and search field of the program fed the same hostile
// answers (tests/support/HostileAnswers.h): empty, blanks, letters, both
// decimal marks, -0, overflowing and non-finite numbers, 10,000 characters,
// quotes and SQL text, emoji, a NUL. The desks run on a real embedded shop
// database. For every box and answer: nothing escapes as an exception; no
// message shows the engine's own (English) text; every table is still there;
// an answer the box must refuse leaves every table's row count and the stock,
// cash and account sums as they were; text the code page cannot hold is
// refused with a message; an accepted number is stored as "read as a number"
// reads it.

#include "core/Numbers.h"
#include "../accounts/Books.h"
#include "../checkout/Shop.h"
#include "HostileAnswers.h"

#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"
#include "accounts/SupplierDesk.h"
#include "admin/MainMenuDesk.h"
#include "app/LoginDesk.h"
#include "books/DaySummaries.h"
#include "cash/DaySalesDesk.h"
#include "checkout/FastSaleDesk.h"
#include "core/Dataset.h"
#include "core/Password.h"
#include "admin/SupervisorPasswordDesk.h"
#include "admin/UserEditorDesk.h"
#include "checkout/QuickKeys.h"
#include "cash/CashBookDesk.h"
#include "checkout/AccountPicks.h"
#include "checkout/LineEngine.h"
#include "checkout/ProductPick.h"
#include "core/Text.h"
#include "stock/GoodsReceiptDesk.h"
#include "stock/GroupDesk.h"
#include "stock/PriceCheckDesk.h"
#include "stock/ProductMasterDesk.h"
#include "stock/StockListDesk.h"
#include "ui/keyboard/CapsLock.h"

#include <cmath>
#include <functional>

namespace {

// The grams a weighed line can have: a whole number from 1 g to 500 kg.
bool possibleGrams(const QString& typed)
{
    // Both ends are included: 1 and 500000 pass, while 0, -5 and 500001 do not. The box for grams
    // must write for exactly the answers that pass here.
    const qint64 g = core::Numbers::readWhole(typed);
    return g >= 1 && g <= 500000;
}

// Answers every input box from a queue (then with its default, as Cancel
// does), the next `yes` questions with Yes and the others with No, and keeps
// what was shown.
struct Answers : ui::Prompter {
    QStringList queued;
    QStringList shown;
    QString file; // what the file dialog answers
    // The counter goes down on every question, also when the answer is No. With 1 the first
    // question gets Yes and the second No, which leaves -1, so the boxes set the number outright
    // before a command and put it back to 0 after it.
    int yes = 0;
    void message(const QString& text, const QString&, ui::Icon) override { shown << text; }
    bool question(const QString& text, const QString&, ui::Icon) override
    {
        shown << text;
        return yes-- > 0;
    }
    QString input(const QString&, const QString&, const QString& defaultValue, bool) override
    {
        // Answers leave the queue from the front, in the order in which the command asks. A box
        // can therefore tell from a queue that is not empty that an expected question was not
        // asked.
        return queued.isEmpty() ? defaultValue : queued.takeFirst();
    }
    QString openFile(const QString&, const QString&, const QString&) override { return file; }
};

struct Caps : ui::CapsLock {
    bool isOn() const override { return true; }
    void switchOn() override {}
};

// Gives the user of the shop tests all seven rights listed, so that no command is refused for want
// of one and each box is really reached.
session::LoggedInUser everyRight()
{
    QHash<QString, QString> rights;
    for (const char* r : {"STOKGIRISI", "NAKITGIRIS", "ALIS", "TAHSILAT", "GUNCELLEME", "ODEME", "TANIMLAMA"})
        rights.insert(QString::fromLatin1(r), QStringLiteral("True"));
    return shop::cashier(rights);
}

// The shop of the sales tests, a customer, a supplier and a cash-book row, the
// context every back-office desk is made with, and the sales desk made when
// a box asks for it.
struct Till {
    // holdsDatabase: the home folder is the database's own, the file its
    // KERVANA.GDB (where the fast-sale screen keeps its receipt).
    explicit Till(bool holdsDatabase = false)
        : db(true, holdsDatabase ? QStringLiteral("kervana.gdb") : QStringLiteral("test.gdb")),
          settings(holdsDatabase ? db.folder() : db.folder() + QStringLiteral("/home"))
    {
        // Clock and number format are set for the whole process. The fixed time keeps dates the
        // same from run to run, and the Turkish locale makes the comma the decimal mark when an
        // answer is read.
        core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        settings.setTill(shop::kTill);
        shop::fillShop(conn());
        books_test::customer(conn(), 1, QStringLiteral("AHMET"), 100.0, QStringLiteral("0532"));
        books_test::supplier(conn(), 1, QStringLiteral("ÜLKER"), 40);
        books_test::cashRow(conn());
        // The next id drawn in steps of one is 101, well clear of low ids already in the table
        // such as the soda's 1.
        fb::exec(conn(), QStringLiteral("set generator STOK_STK_IDN_GEN to 100"));
    }
    // The order of the members matters: settings takes its folder from db, and context is built
    // from settings, answers, db and windows, so these have to be declared before it.
    testsupport::TempDatabase db;
    core::Settings settings;
    Answers answers;
    ui::NoWindows windows;
    session::Context context{settings, everyRight(), answers, db.connection(), db.connection(), windows};
    shop::Sound sound;
    shop::Ports ports;
    shop::Launcher launcher;
    Caps caps;
    std::unique_ptr<checkout::SalesDesk> salesDesk;

    ~Till()
    {
        // The sales desk is dropped by hand so that it ends while the fixed time still holds and
        // the database, sounds and ports it uses are still there.
        salesDesk.reset();
        core::Clock::reset();
    }
    fb::Connection& conn() { return db.connection(); }

    // Makes the sales desk on the first call and hands out the same one afterwards, so a receipt
    // goes on from one answer to the next. Sound, ports and launcher are set before open(). A desk
    // that does not open throws, which stops the box instead of letting it pass without having
    // tested anything.
    checkout::SalesDesk& sales()
    {
        if (!salesDesk) {
            salesDesk = std::make_unique<checkout::SalesDesk>(conn(), everyRight(), settings, answers);
            salesDesk->setErrorSound(sound);
            salesDesk->setDevices(ports);
            salesDesk->setProgramLauncher(launcher);
            if (!salesDesk->open(db.path()))
                throw std::runtime_error("the sales desk did not open");
        }
        return *salesDesk;
    }
    // What a scanner or a keyboard does in the barcode field, then Enter.
    void type(const QString& text)
    {
        // Each character is added to what the engine holds now, not to the text typed so far,
        // because the engine may act on a letter and change the field in between. The characters
        // are UTF-16 units, so an emoji arrives as two halves.
        checkout::LineEngine& e = sales().engine();
        for (int i = 1; i <= text.size(); ++i)
            e.barcodeTextChanged(e.barcode() + text.mid(i - 1, 1));
    }
    void scan(const QString& text)
    {
        type(text);
        sales().engine().enter();
    }
    void ask(const QStringList& inputs) { answers.queued = inputs; }
    fb::Value scalar(const QString& sql) { return fb::scalar(conn(), sql); }
};

QStringList tableNames(fb::Connection& c)
{
    // Views and system tables are left out, and the padded names are trimmed. The fixed order lets
    // two lists be compared directly, so a table that is dropped, added or renamed shows as a
    // difference.
    QStringList out;
    for (const auto& r : shop::selectRows(c, QStringLiteral("select trim(RDB$RELATION_NAME) as N from RDB$RELATIONS "
                                                            "where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null order by 1")))
        out << r.value(QStringLiteral("N")).toString();
    return out;
}

// Row counts of every table and the sums other tills and reports rely on.
QStringList fingerprint(fb::Connection& c)
{
    // Builds one "name=value" text per table and per sum, so a failed comparison can print what
    // changed. Two lists are equal when nothing covered here has changed.
    QStringList out;
    for (const QString& t : tableNames(c))
        out << t + QLatin1Char('=') + fb::scalar(c, QStringLiteral("select count(*) from ") + t).toString();
    // An update in place leaves the row counts alone: 5 pieces added to the stock show only in the
    // sum of STOK_MEVCUTU. A new box that changes some other column needs that column added here,
    // or its write goes unseen and the test reports that nothing was written.
    for (const char* sum : {"select sum(STOK_MEVCUTU) from STOK", "select sum(BAKIYE) from KASA",
                            "select sum(BAKIYE) from CARILER", "select sum(BAKIYE) from FIRMA",
                            "select sum(STK_SATIS) from STOK", "select count(distinct STK_ADI) from STOK",
                            // rows a box changes in place
                            "select list(YOL, '|') from VERI", "select list(VERIYOLU, '|') from HTUS",
                            "select list(KASIYER, '|') from GUNGUNSATIS",
                            "select sum(coalesce(TUTAR, 0) + coalesce(CARI, 0) + coalesce(KREDIKARTI, 0) + coalesce(NAKIT, 0)"
                            " + coalesce(EVEGIDEN, 0) + coalesce(IADE, 0) + coalesce(ODTOP, 0) + coalesce(TAHTOP, 0)"
                            " + coalesce(GUNBASI, 0) + coalesce(KAR, 0)) from GUNGUNSATIS"})
        out << QString::fromLatin1(sum) + QLatin1Char('=') + fb::scalar(c, QString::fromLatin1(sum)).toString();
    return out;
}

// The engine's own words, which a cashier must never be shown.
bool showsEngineText(const QString& s)
{
    // The words are searched for anywhere in the message and in any case. One hit is enough to
    // fail the box, so a word that may stand in the program's own messages does not belong in this
    // list.
    for (const char* w : {"transliterate", "truncation", "arithmetic", "Dynamic SQL", "SQL error", "Token unknown",
                          "conversion error", "violation", "overflow", "Firebird", "isc_", "malformed", "string right",
                          "Cannot", "expected length", "unavailable database"})
        if (s.contains(QString::fromLatin1(w), Qt::CaseInsensitive))
            return true;
    return false;
}

double read(const QString& s) { return core::Numbers::instance().read(s); }
// Negative amounts count too: an answer read as -5 must be written, while 0, -0 and text read as 0
// must leave the books as they were.
bool isAmount(const QString& s) { return read(s) != 0; }
bool isWhole(const QString& s) { return core::Numbers::readWhole(s) != 0; }
bool fits(const QString& s) { return core::text::fitsCodePage(s); }
// A name the database can hold; only an empty one is refused (blanks are a name).
bool isName(const QString& s) { return !s.isEmpty() && core::text::fitsCodePage(s); }

// Owns the desk after the box's command has returned, and replaces it when the next answer makes a
// new one. The desk refers to the till's connection and prompter, so it has to be released before
// the till is.
std::unique_ptr<QObject> keep; // the back-office desk of the box under way

// fill() compares whole entries with this marker, so it must not equal any real script input.
const QString kH = QStringLiteral("\x01"); // where the hostile answer goes in a box's script

// One input box with the command that opens it and the rules its answers are held to. The entries
// are filled by position, so a new member belongs at the end, and a box that needs a late one
// spells out the defaults before it.
struct Box {
    QByteArray name;
    QStringList script;                                   // the inputs asked for, kH the hostile one
    std::function<void(Till&, const QString&)> run;       // the command, given the hostile answer
    // True for an answer means the fingerprint must change, false means it must stay the same.
    // Without a function neither is asked, and only exceptions, engine texts, missing tables and,
    // for text boxes, the refusal message are checked.
    std::function<bool(const QString&)> writes = nullptr; // must it write? (null: either)
    bool holdsText = false;                               // the answer is kept as text: emoji must be refused aloud
    // Runs only for answers that `writes` calls accepted; a box without `writes` never gets here,
    // even if it has a check.
    std::function<void(Till&, const QString&)> check = nullptr; // the value written, when it writes
    // Runs before every answer, not once per box, and before the fingerprint is taken, so a box
    // can restore its starting row here.
    std::function<void(Till&)> prepare = nullptr;         // what comes before the box (not compared)
    bool holdsDatabase = false;                           // the till's home folder holds its database
};

QStringList fill(const QStringList& script, const QString& answer)
{
    // With the answer "abc" the script {kH, "10"} becomes {"abc", "10"}. A script that holds the
    // marker twice gets the same answer in both places.
    QStringList out;
    for (const QString& s : script)
        out << (s == kH ? answer : s);
    return out;
}

double lastCashMove(Till& t)
{
    // The row with the highest KASDID is taken as the latest move, so this has to be read right
    // after the command under test.
    return t.scalar(QStringLiteral("select first 1 TUTAR from KASASETAY order by KASDID desc")).toDouble();
}

// Builds the whole table of boxes. It is called again for every test row, which then picks its box
// by index, so the order must come out the same each time. The helper lambdas are captured by
// value because the boxes outlive this function.
QList<Box> boxes()
{
    using checkout::LineEngine;
    const QString ten = QStringLiteral("10");
    auto cashBook = [](Till& t) -> cash::CashBookDesk& {
        // This helper and the ones after it make a fresh desk for each answer and hand it to
        // `keep`. The reference returned is good until the next desk is put there.
        auto* d = new cash::CashBookDesk(t.conn(), everyRight(), t.answers);
        keep.reset(d);
        d->show();
        return *d;
    };
    auto account = [](Till& t) -> accounts::CustomerAccountDesk& {
        auto* d = new accounts::CustomerAccountDesk(t.context);
        keep.reset(d);
        d->open(1);
        return *d;
    };
    auto supplierDesk = [](Till& t) -> accounts::SupplierDesk& {
        auto* d = new accounts::SupplierDesk(t.context);
        keep.reset(d);
        d->start();
        // The cursor is moved in the dataset directly, so the desk is told through moved() before
        // a command relies on the current supplier.
        d->suppliers().locate(QStringLiteral("FIRMAID"), 1);
        d->moved();
        return *d;
    };
    auto customerDesk = [](Till& t) -> accounts::CustomerDesk& {
        auto* d = new accounts::CustomerDesk(t.context);
        keep.reset(d);
        d->start();
        return *d;
    };
    auto goods = [](Till& t) -> stock::GoodsReceiptDesk& {
        auto* d = new stock::GoodsReceiptDesk(t.conn(), t.answers);
        keep.reset(d);
        d->start();
        return *d;
    };
    auto master = [](Till& t) -> stock::ProductMasterDesk& {
        // The callback holds a reference to the quick keys of the sales desk. Calling sales() here
        // makes that desk if there is none yet, and the till keeps it longer than `keep` holds
        // this one.
        auto* d = new stock::ProductMasterDesk(t.conn(), t.answers,
                                               [&keys = t.sales().quickKeys()] { return keys.assignProduct(); });
        keep.reset(d);
        d->start();
        return *d;
    };
    using F = stock::ProductMasterDesk::Field;

    QList<Box> b;
    // The sales screen.
    b << Box{"barcode field", {}, [](Till& t, const QString& a) { t.scan(a); },
             [](const QString&) { return false; }};
    // The quantity is asked first and the scan that follows has to cope with it. Some answers are
    // usable quantities and others are not, so writing is left open.
    b << Box{"quantity (Ürün Adedi)", {kH}, [](Till& t, const QString& a) {
                 t.sales().engine().askQuantity();
                 t.scan(shop::kSoda);
             },
             nullptr};
    // Typing the letter T is the command itself and brings up the price box, so no Enter is sent.
    // The check reads the newest line of GECICI and expects the price exactly as the answer reads
    // as a number.
    b << Box{"undefined product price (T)", {kH}, [](Till& t, const QString& a) { t.type(QStringLiteral("T")); }, isAmount, false,
             [](Till& t, const QString& a) {
                 QCOMPARE(t.scalar(QStringLiteral("select first 1 GCC_FIYATI from GECICI order by GSC_IDN desc")).toDouble(),
                          read(a));
             }};
    // No line has been scanned, so there is nothing to discount and no answer may change the
    // books.
    b << Box{"discount percent", {kH}, [](Till& t, const QString& a) { t.sales().askDiscount(); }, [](const QString&) { return false; },
             false, nullptr};
    b << Box{"deposit refund", {kH}, [](Till& t, const QString& a) { t.sales().depositRefund(); }, isAmount, false,
             [](Till& t, const QString& a) { QCOMPARE(lastCashMove(t), read(a)); }};
    b << Box{"free amount then cash closing", {kH}, [](Till& t, const QString& a) {
                 t.scan(shop::kSoda);
                 t.sales().freeAmount();
                 t.sales().functionKey(8);
             },
             nullptr};
    // The receipt is closed whatever was tendered; the change shown is the
    // tendered amount read as a number minus the total.
    b << Box{"tendered amount (Alinan Para)", {kH}, [](Till& t, const QString& a) {
                 t.sales().functionKey(8);
                 // Without this guard a closing that skipped the question would still write its
                 // rows, and the box would pass without its answer having been used.
                 if (!t.answers.queued.isEmpty())
                     throw std::logic_error("the tendered amount was not asked");
             },
             [](const QString&) { return true; }, false, nullptr,
             [](Till& t) {
                 // The selector and the scanned line belong to the preparation: the line is
                 // already in the first fingerprint, so the change seen afterwards comes from
                 // closing the receipt.
                 t.sales().setChangeSelector(QStringLiteral("paraustu hesapla"));
                 t.scan(shop::kSoda);
             }};
    b << Box{"product list L search", {}, [](Till& t, const QString& a) {
                 const QString& typed = a;
                 t.type(QStringLiteral("L"));
                 checkout::ProductPick& pick = t.sales().productPick();
                 // Searches as the text grows, as it does under a cashier's fingers, but stops
                 // growing it at 64 characters. The answer of 10,000 characters would otherwise
                 // mean 10,000 searches; it is still tried whole in the call after the loop.
                 for (int i = 1; i <= std::min<int>(typed.size(), 64); ++i)
                     pick.searchTextChanged(typed.left(i));
                 pick.searchTextChanged(typed);
                 pick.enterInSearch();
             },
             nullptr};
    b << Box{"sale by amount (F): barcode", {kH, ten}, [](Till& t, const QString& a) { t.type(QStringLiteral("F")); },
             nullptr};
    // The product is a fixed, known one, so the grams alone decide whether a line is written.
    b << Box{"sale by grams (G): grams", {shop::kCheese, kH}, [](Till& t, const QString& a) { t.type(QStringLiteral("G")); },
             possibleGrams}; // 1 g to 500 kg; anything else is refused
    b << Box{"mixed collection parts", {kH, kH}, [](Till& t, const QString& a) {
                 t.scan(shop::kSoda);
                 t.sales().functionKey(11);
             },
             nullptr};
    b << Box{"quick key number", {kH, QStringLiteral("GAZOZ"), shop::kSoda},
             [](Till& t, const QString& a) { t.sales().quickKeys().assignProduct(); }, nullptr};
    // The key number is a fixed 5, and the same answer serves as caption and as barcode. The
    // caption is text, so an answer outside the code page must bring a message.
    b << Box{"quick key caption and barcode", {QStringLiteral("5"), kH, kH},
             [](Till& t, const QString& a) { t.sales().quickKeys().assignProduct(); }, nullptr, true};
    // The cash book.
    b << Box{"cash book collection amount", {kH, QStringLiteral("AHMET")},
             [cashBook](Till& t, const QString& a) { cashBook(t).collect(); }, isAmount, false,
             [](Till& t, const QString& a) { QCOMPARE(lastCashMove(t), read(a)); }};
    // With the amount fixed at 10 only the text can be a reason to refuse. An empty one is
    // accepted here, which is why the rule is `fits` and not `isName`.
    b << Box{"cash book collection from", {ten, kH}, [cashBook](Till& t, const QString& a) { cashBook(t).collect(); },
             fits, true};
    // The three inputs are the amount, who is paid and why. Holding the last two fixed puts the
    // whole decision on the amount; the box after the next one turns this round.
    b << Box{"cash book payment amount", {kH, QStringLiteral("ETİ"), QStringLiteral("mal")},
             [cashBook](Till& t, const QString& a) { cashBook(t).pay(); }, isAmount, false,
             [](Till& t, const QString& a) { QCOMPARE(lastCashMove(t), read(a)); }};
    b << Box{"cash book payment to and why", {ten, kH, kH}, [cashBook](Till& t, const QString& a) { cashBook(t).pay(); },
             fits, true};
    b << Box{"cash book cash put in", {kH}, [cashBook](Till& t, const QString& a) { cashBook(t).putIn(); }, isAmount, false,
             [](Till& t, const QString& a) { QCOMPARE(lastCashMove(t), read(a)); }};
    b << Box{"cash book profit field", {}, [cashBook](Till& t, const QString& a) { cashBook(t).setProfit(a); },
             nullptr};
    // A customer's account.
    b << Box{"customer collection cash and card", {kH, kH}, [account](Till& t, const QString& a) { account(t).collect(); },
             isAmount};
    // "Para Ver" books any amount, 0 and negative ones too.
    b << Box{"customer lend", {kH}, [account](Till& t, const QString& a) { account(t).lend(); },
             [](const QString&) { return true; }, false, [](Till& t, const QString& a) { QCOMPARE(lastCashMove(t), read(a)); }};
    b << Box{"customer dealer balance field", {}, [account](Till& t, const QString& a) { account(t).setDealerBalance(a); },
             nullptr};
    // A supplier.
    b << Box{"supplier purchase amount", {kH, QStringLiteral("A-1")},
             [supplierDesk](Till& t, const QString& a) { supplierDesk(t).purchase(); }, isAmount};
    b << Box{"supplier purchase invoice", {ten, kH}, [supplierDesk](Till& t, const QString& a) { supplierDesk(t).purchase(); },
             fits, true};
    // All four inputs get the same answer, so the box writes or refuses as a whole: when the
    // answer reads as 0, none of the parts has an amount.
    b << Box{"supplier payment", {kH, kH, kH, kH}, [supplierDesk](Till& t, const QString& a) { supplierDesk(t).pay(); }, isAmount};
    b << Box{"supplier name (Firma Gir)", {kH}, [supplierDesk](Till& t, const QString& a) {
                 auto& d = supplierDesk(t);
                 d.enterSupplier();
                 // A refused name leaves the desk outside its entering state, and then there is no
                 // record to store.
                 if (d.isEntering())
                     d.store();
             },
             isName, true};
    // Customers.
    b << Box{"customer name (MUSTERİ GİR)", {kH}, [customerDesk](Till& t, const QString& a) {
                 auto& d = customerDesk(t);
                 d.enterCustomer();
                 if (d.isEntering())
                     d.store();
             },
             isName, true};
    b << Box{"customer name search", {}, [customerDesk](Till& t, const QString& a) {
                 const QString& typed = a;
                 auto& d = customerDesk(t);
                 d.nameSearchChanged(typed);
                 d.nameSearchEnter();
             },
             [](const QString&) { return false; }};
    b << Box{"customer phone search", {}, [customerDesk](Till& t, const QString& a) {
                 const QString& typed = a;
                 customerDesk(t).phoneSearch(typed);
             },
             [](const QString&) { return false; }};
    // The boxes come from the desk's own list of fields, so a field added there is tested without
    // a change here. Fields that are not numbers are held to the rule for text.
    for (const accounts::CustomerDesk::Field& f : accounts::CustomerDesk::fields())
        b << Box{(QStringLiteral("customer field ") + f.column).toUtf8(), {},
                 [customerDesk, column = f.column](Till& t, const QString& a) {
                     auto& d = customerDesk(t);
                     // The record is stored only if the desk took the value; a refused one must
                     // not reach the database by way of a store that follows anyway.
                     if (d.setField(column, a))
                         d.store();
                 },
                 nullptr, !f.number};
    for (const accounts::SupplierDesk::Field& f : accounts::SupplierDesk::fields()) {
        // This field has a box of its own above, which goes through the command that really sets
        // it.
        if (f.column == u"ADI") // typed only through "Firma Gir"
            continue;
        b << Box{(QStringLiteral("supplier field ") + f.column).toUtf8(), {},
                 [supplierDesk, column = f.column](Till& t, const QString& a) {
                     auto& d = supplierDesk(t);
                     if (d.setField(column, a))
                         d.post();
                 },
                 nullptr, true};
    }
    // The pick lists of F6 and F10 and the invoice number of a purchase by lines.
    b << Box{"customer pick list (F6) search", {}, [](Till& t, const QString& a) {
                 // The line gives the sale on account something to book. Closing the panel at the
                 // end lets the next answer start from a closed list, whatever this one has left
                 // open.
                 t.scan(shop::kSoda);
                 checkout::AccountPicks& picks = t.sales().picks();
                 picks.start(checkout::Pick::SaleOnAccount);
                 for (int i = 1; i <= std::min<int>(a.size(), 64); ++i)
                     picks.searchTextChanged(a.left(i));
                 picks.searchTextChanged(a);
                 picks.enterInSearch();
                 picks.closePanel();
             },
             nullptr};
    b << Box{"supplier pick list (F10) search", {}, [](Till& t, const QString& a) {
                 checkout::AccountPicks& picks = t.sales().picks();
                 picks.start(checkout::Pick::SupplierPurchase);
                 picks.searchTextChanged(a);
                 picks.enterInSearch();
                 picks.closePanel();
             },
             nullptr};
    b << Box{"purchase by lines invoice (Fatura no)", {kH}, [](Till& t, const QString& a) {
                 checkout::AccountPicks& picks = t.sales().picks();
                 picks.start(checkout::Pick::SupplierPurchase);
                 // Types the supplier's name letter by letter so that the list is narrowed to the
                 // one the till was given; the hostile answer is kept for the invoice number asked
                 // after it.
                 for (int i = 1; i <= 5; ++i)
                     picks.searchTextChanged(QStringLiteral("ÜLKER").left(i));
                 // The command puts a question before it asks for the invoice number, and with No
                 // it would not get that far. Afterwards the count goes back to 0, so no later
                 // question is agreed to by accident.
                 t.answers.yes = 1;
                 picks.enterInSearch();
                 t.answers.yes = 0;
                 picks.closePanel();
                 if (!t.answers.queued.isEmpty())
                     throw std::logic_error("the invoice number was not asked");
             },
             [](const QString& a) { return fits(a); }, true, [](Till& t, const QString& a) {
                 // The invoice number is accepted at any length and cut to 25 characters, so an
                 // answer of 10,000 is stored as its first 25.
                 QCOMPARE(t.scalar(QStringLiteral("select first 1 FATURANO from FCARIDETAY order by FCARIID desc")).toString(),
                          core::text::cut(a, 25));
             },
             [](Till& t) {
                 // Receipt mode and one scanned line are set up before every answer, since a
                 // purchase by lines needs a line to take over.
                 t.sales().setMode(QStringLiteral("giris"));
                 t.scan(shop::kSoda);
             }};
    // Stock.
    b << Box{"group name", {kH}, [](Till& t, const QString& a) {
                 auto* d = new stock::GroupDesk(t.conn(), t.answers);
                 std::unique_ptr<stock::GroupDesk> own(d);
                 d->start();
                 d->addGroup();
             },
             isName, true};
    b << Box{"goods receipt barcode", {}, [goods](Till& t, const QString& a) {
                 const QString& typed = a;
                 goods(t).barcodeEntered(typed);
             },
             [](const QString&) { return false; }};
    b << Box{"goods receipt search", {kH}, [goods](Till& t, const QString& a) { goods(t).search(); },
             [](const QString&) { return false; }};
    // "Adet gram &Gir" adds the whole number typed to the stock, "Fire Gir" takes it off.
    for (const auto& [name, sign] : {std::pair{"goods receipt quantity", 1}, std::pair{"goods receipt shrinkage (Fire Gir)", -1}})
        b << Box{name, {kH}, [goods, sign = sign](Till& t, const QString& a) {
                     auto& d = goods(t);
                     d.barcodeEntered(shop::kSoda);
                     sign > 0 ? d.receive() : d.shrink();
                 },
                 isWhole, false,
                 [sign = sign](Till& t, const QString& a) {
                     // From a stock of 100 an answer of 5 must give 105 when goods are received
                     // and 95 for shrinkage.
                     QCOMPARE(t.scalar(QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")).toDouble(),
                              100.0 + sign * double(core::Numbers::readWhole(a)));
                 },
                 [](Till& t) {
                     // The stock goes back to 100 before every answer; otherwise the quantities
                     // already booked would add up and the expected value would be wrong from the
                     // second one on.
                     t.conn().work(
                         [&] { fb::exec(t.conn(), QStringLiteral("update STOK set STOK_MEVCUTU = 100 where STK_IDN = 1")); });
                 }};
    b << Box{"price check", {}, [](Till& t, const QString& a) {
                 const QString& typed = a;
                 stock::PriceCheckDesk d(t.conn(), t.answers);
                 d.start();
                 d.barcodeEntered(typed);
             },
             [](const QString&) { return false; }};
    b << Box{"stock list name search", {}, [](Till& t, const QString& a) {
                 const QString& typed = a;
                 stock::StockListDesk d(t.conn(), t.answers, t.caps);
                 d.start();
                 d.nameEntered(typed);
             },
             [](const QString&) { return false; }};
    b << Box{"product master barcode (Barkod Girisi)", {kH}, [master](Till& t, const QString& a) {
                 auto& d = master(t);
                 d.openProduct();
                 // The name is filled in so that a barcode the desk accepts is not held up by a
                 // missing name when the product is saved.
                 d.setField(F::Name, QStringLiteral("YENİ ÜRÜN"));
                 d.save();
             },
             nullptr, true};
    for (const auto& [name, field] :
         {std::pair{"product master barcode field", F::Barcode}, std::pair{"product master name", F::Name},
          std::pair{"product master buy price", F::BuyPrice}, std::pair{"product master sale price", F::SalePrice1},
          std::pair{"product master sale price 2", F::SalePrice2}, std::pair{"product master kind", F::Kind},
          std::pair{"product master min stock", F::MinStock}, std::pair{"product master max stock", F::MaxStock},
          std::pair{"product master case quantity", F::CaseQuantity}, std::pair{"product master stock", F::Stock},
          std::pair{"product master VAT", F::Vat}, std::pair{"product master group", F::Group}}) {
        // The same steps are run for every field of an existing product: open it by barcode, set
        // the field, leave it, save. fieldLeft() is part of the path because a user's value passes
        // through it before the save.
        b << Box{name, {shop::kSoda}, [master, field = field](Till& t, const QString& a) {
                     auto& d = master(t);
                     d.openProduct();
                     d.setField(field, a);
                     d.fieldLeft(field);
                     d.save();
                 },
                 nullptr, field == F::Name || field == F::Barcode};
    }
    // Users and passwords.
    b << Box{"user name (ismi giriniz)", {kH}, [](Till& t, const QString& a) {
                 auto* d = new admin::UserEditorDesk(t.conn(), t.context.user, t.answers);
                 keep.reset(d);
                 d->start();
                 d->newUser();
                 // The password and the save are tried only if the desk really started a new
                 // record; after a refused name there is none to fill.
                 if (d->users().state() == core::Dataset::State::Insert) {
                     d->setPassword(QStringLiteral("gizli1"));
                     d->save();
                 }
             },
             nullptr, true}; // either: a name cut to the column may be one stored before
    // The first input is fixed, and the hostile answer goes into the two that follow it, so these
    // two agree with each other.
    b << Box{"supervisor password change", {QStringLiteral("gizli"), kH, kH}, [](Till& t, const QString& a) {
                 admin::SupervisorPasswordDesk d(t.conn(), t.answers);
                 d.change();
             },
             nullptr};
    // Here the answer stands in the place of the first input, so it must not lead to any change.
    b << Box{"supervisor password asked", {kH}, [](Till& t, const QString& a) {
                 admin::SupervisorPasswordDesk d(t.conn(), t.answers);
                 d.change();
             },
             [](const QString&) { return false; }};
    // The login and the main menu.
    b << Box{"login password", {}, [](Till& t, const QString& a) {
                 app::LoginDesk d(t.settings, t.answers);
                 d.open();
                 d.okPressed(a);
                 d.finish();
             },
             [](const QString&) { return false; }, false, nullptr,
             [](Till& t) {
                 t.settings.setDefaultDatabasePath(t.db.path());
                 t.conn().work([&] {
                     // "Update or insert" with matching on SIFID can be repeated before every
                     // answer without adding a second user 1, and it puts the known password back
                     // each time.
                     fb::exec(t.conn(), QStringLiteral("update or insert into SIFRE (SIFID, KULLANICIADI, SIFRE, AD) "
                                                       "values (1, 'ALİ', :pw, 'MARKET') matching (SIFID)"),
                              {{QStringLiteral("pw"), core::password::hash(QStringLiteral("ali123"))}});
                 });
             }};
    // Blanks are removed before the cut, so they do not use up any of the 99 characters. An answer
    // made of blanks alone becomes empty and must be refused.
    auto trimmedPath = [](const QString& a) { return core::text::cut(a.trimmed(), 99); };
    b << Box{"data path (veriyolu girin)", {kH}, [](Till& t, const QString& a) {
                 auto* d = new admin::MainMenuDesk(t.context);
                 keep.reset(d);
                 d->show();
                 t.answers.yes = 1;
                 d->editDataPath();
                 t.answers.yes = 0;
             },
             [trimmedPath](const QString& a) { return !trimmedPath(a).isEmpty() && fits(a); }, true,
             [trimmedPath](Till& t, const QString& a) {
                 QCOMPARE(t.scalar(QStringLiteral("select first 1 YOL from VERI")).toString(), trimmedPath(a));
             }};
    // The fast-sale screen, on the program folder's database.
    auto fast = [](Till& t) -> checkout::FastSaleDesk& {
        // The fast-sale desk is built on the till's sales desk, so that one is made first and has
        // to outlive it. The boxes using this helper set holdsDatabase, because this screen keeps
        // its receipt in the database of the home folder.
        auto* d = new checkout::FastSaleDesk(t.sales());
        keep.reset(d);
        d->switchHere();
        return *d;
    };
    auto fastType = [](checkout::FastSaleDesk& d, const QString& text) {
        checkout::LineEngine& e = d.engine();
        for (int i = 1; i <= text.size(); ++i)
            e.barcodeTextChanged(e.barcode() + text.mid(i - 1, 1));
    };
    auto fastLines = [](Till& t) { return t.scalar(QStringLiteral("select count(*) from GCR")).toInt(); };
    b << Box{"fast sale barcode field", {}, [fast, fastType](Till& t, const QString& a) {
                 auto& d = fast(t);
                 fastType(d, a);
                 d.engine().enter();
             },
             [](const QString&) { return false; }, false, nullptr, nullptr, true};
    b << Box{"fast sale quantity (Ürün Adedi)", {kH}, [fast, fastType](Till& t, const QString& a) {
                 auto& d = fast(t);
                 d.engine().askQuantity();
                 fastType(d, shop::kSoda);
                 d.engine().enter();
             },
             nullptr, false, nullptr, nullptr, true};
    b << Box{"fast sale undefined product price (T)", {kH}, [fast, fastType](Till& t, const QString& a) {
                 fastType(fast(t), QStringLiteral("T"));
             },
             isAmount, false,
             [](Till& t, const QString& a) {
                 // The lines of this screen are kept in GCR, not in the GECICI of the main screen,
                 // so the price has to be read from there.
                 QCOMPARE(t.scalar(QStringLiteral("select first 1 GCC_FIYATI from GCR order by GSC_IDN desc")).toDouble(),
                          read(a));
             },
             nullptr, true};
    b << Box{"fast sale by amount (F): barcode", {kH, ten}, [fast, fastType](Till& t, const QString& a) {
                 fastType(fast(t), QStringLiteral("F"));
             },
             nullptr, false, nullptr, nullptr, true};
    b << Box{"fast sale by grams (G): grams", {shop::kCheese, kH}, [fast, fastType](Till& t, const QString& a) {
                 fastType(fast(t), QStringLiteral("G"));
             },
             possibleGrams, false, nullptr, nullptr, true};
    // The receipt is closed whatever was tendered, as on the main screen.
    b << Box{"fast sale tendered amount (Alinan Para)", {kH}, [fast, fastType, fastLines](Till& t, const QString& a) {
                 auto& d = fast(t);
                 fastType(d, shop::kSoda);
                 d.engine().enter();
                 // Exactly one line is expected. None would mean that the scan failed, and two
                 // that the receipt of the answer before was not closed; either way the tender
                 // would be tried on the wrong receipt.
                 if (fastLines(t) != 1)
                     throw std::logic_error("the fast-sale line was not stored");
                 d.functionKey(8);
                 if (!t.answers.queued.isEmpty())
                     throw std::logic_error("the tendered amount was not asked");
             },
             [](const QString&) { return true; }, false, nullptr,
             [](Till& t) { t.sales().setChangeSelector(QStringLiteral("paraustu hesapla")); }, true};
    // The day-by-day sales window: every typed cell of the day end listed.
    // Money is read as a number; the cashier's name is text.
    for (const ui::GridColumn& col : cash::DaySalesDesk::columns()) {
        if (col.field == u"TARIH")
            continue;
        const bool text = col.field == u"KASIYER";
        const QString column = col.field;
        // The prepared row holds 7 in its money cells and "ALİ" as cashier. An answer equal to the
        // value already there is written without a visible change, so it does not count as one
        // that must write.
        auto written = [text](const QString& a) {
            return text ? a != u"ALİ" && fits(a) : !core::Numbers::sameMoney(read(a), 7.0);
        };
        b << Box{(QStringLiteral("day sales cell ") + column).toUtf8(), {}, [column](Till& t, const QString& a) {
                     cash::DaySalesDesk d(t.conn(), t.answers);
                     // All rows are fetched before they are counted, since a dataset that loads in
                     // parts could report fewer than there are.
                     d.show();
                     if (d.dataset())
                         d.dataset()->fetchAll();
                     if (!d.dataset() || d.dataset()->rowCount() != 1)
                         throw std::logic_error("the day end is not listed");
                     d.changeField(column, a);
                     // After a refused value too, the row must be posted or cancelled; one still
                     // being edited would carry this answer into the next command.
                     if (d.dataset()->state() != core::Dataset::State::Browse)
                         throw std::logic_error("the row was left half-edited");
                 },
                 written, text,
                 [column, text](Till& t, const QString& a) {
                     const fb::Value v = t.scalar(QStringLiteral("select ") + column + QStringLiteral(" from GUNGUNSATIS"));
                     // The cashier's name is kept to its first 10 characters, whereas money must
                     // come back exactly as the answer reads.
                     if (text)
                         QCOMPARE(v.toString(), a.left(10));
                     else
                         QCOMPARE(v.toDouble(), read(a));
                 },
                 [](Till& t) {
                     t.conn().work([&] {
                         // Leaves exactly one day end with known values, which the row count above
                         // relies on. Starting from 7, an answer of 12 raises the sum in the
                         // fingerprint by 5.
                         fb::exec(t.conn(), QStringLiteral("delete from GUNGUNSATIS"));
                         books::DaySummary s;
                         s.date = QDateTime(QDate(2024, 5, 17), QTime(9, 0));
                         s.time = QStringLiteral("09:00:00");
                         s.cashier = QStringLiteral("ALİ");
                         s.total = s.cash = s.card = s.account = s.ownUse = s.returns = s.payments = s.collections =
                             s.dayStart = s.profit = 7.0;
                         books::DaySummaries(t.conn()).append(s);
                     });
                 }};
    }
    // A customer's account in dealer mode: any amount is booked, 0 and
    // negative ones too, as with "Para Ver".
    auto always = [](const QString&) { return true; };
    // Reads one column of the newest movement. The column name is put into the SQL text because it
    // cannot be bound, so it has to come from the code and not from an answer.
    auto lastMovement = [](Till& t, const char* column) {
        return t.scalar(QStringLiteral("select first 1 %1 from CARIDETAY order by CARIID desc").arg(QLatin1String(column)))
            .toDouble();
    };
    b << Box{"customer dealer collection (caridentah)", {kH}, [account](Till& t, const QString& a) { account(t).collectFromDealer(); },
             always, false, [lastMovement](Till& t, const QString& a) { QCOMPARE(lastMovement(t, "CARITAH"), read(a)); }};
    b << Box{"customer expense amount (masraf)", {kH, QStringLiteral("kira")},
             [account](Till& t, const QString& a) { account(t).expense(); }, always, false,
             [lastMovement](Till& t, const QString& a) { QCOMPARE(lastMovement(t, "HMIKTAR"), read(a)); }};
    // The amount is fixed at 10, so the reason alone decides: whatever the code page can hold is
    // booked, and the rest must be refused with a message.
    b << Box{"customer expense reason (masraf)", {ten, kH}, [account](Till& t, const QString& a) { account(t).expense(); },
             fits, true};
    // Stock.
    b << Box{"stock list barcode search", {}, [](Till& t, const QString& a) {
                 stock::StockListDesk d(t.conn(), t.answers, t.caps);
                 d.start();
                 for (int i = 1; i <= std::min<int>(a.size(), 64); ++i)
                     d.searchChanged(stock::StockListDesk::Search::Barcode, a.left(i));
                 d.searchChanged(stock::StockListDesk::Search::Barcode, a);
                 d.barcodeEntered();
             },
             [](const QString&) { return false; }};
    // The file a quick key's picture is read from (Ürün Resmi Yükle).
    b << Box{"quick key picture path", {QStringLiteral("5")}, [](Till& t, const QString& a) {
                 // The path comes from the file dialog and not from an input box, so it is handed
                 // over here and cleared again for the commands that follow.
                 t.answers.file = a;
                 t.sales().quickKeys().assignPicture();
                 t.answers.file.clear();
             },
             [](const QString& a) { return !a.isEmpty() && a.size() <= checkout::QuickKeys::kPathWidth && fits(a); }, true,
             [](Till& t, const QString& a) {
                 QCOMPARE(t.scalar(QStringLiteral("select VERIYOLU from HTUS where TUSNO = 5")).toString(), a);
             },
             [](Till& t) { t.conn().work([&] { fb::exec(t.conn(), QStringLiteral("delete from HTUS")); }); }};
    return b;
}

} // namespace

// Runs every box as a test row of its own, with its own database. A box that fails stops at that
// answer, and the boxes after it still run.
class TestHostileInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }
    void everyBox_data();
    void everyBox();
    void cleanupTestCase();

private:
    int tried_ = 0;
};

void TestHostileInput::everyBox_data()
{
    // The row carries only the index of the box; a Box holds functions and would have to be made
    // known to the meta-type system to be passed itself.
    QTest::addColumn<int>("box");
    const QList<Box> all = boxes();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name.constData()) << i;
}

// Takes one box through all the answers on a single till. What an answer leaves behind is still
// there for the next, so a box that needs a fixed starting point has to restore it in its
// preparation.
void TestHostileInput::everyBox()
{
    QFETCH(int, box);
    const Box b = boxes().at(box);
    Till t(b.holdsDatabase);
    // Declared after the till and so destroyed before it, on every way out, including the returns
    // hidden in QFAIL and QVERIFY2.
    struct Release {
        ~Release() { keep.reset(); } // before the till's database goes
    } release;
    const QStringList tables = tableNames(t.conn());
    for (const testsupport::HostileAnswer& h : testsupport::hostileAnswers()) {
        const QString where = QStringLiteral("%1 / %2").arg(QString::fromUtf8(b.name), QString::fromLatin1(h.name));
        if (b.prepare)
            b.prepare(t);
        // Taken after the preparation, so that its writes are not blamed on the answer. The
        // messages are cleared for the same reason.
        const QStringList before = fingerprint(t.conn());
        t.answers.shown.clear();
        t.answers.queued = fill(b.script, h.text);
        try {
            b.run(t, h.text);
        } catch (const std::exception& e) {
            // QFAIL returns from this function, so the first exception ends the box. The text
            // names both box and answer, as one test row covers them all.
            QFAIL(qPrintable(where + QStringLiteral(": escaped: ") + QString::fromUtf8(e.what())));
        }
        ++tried_;
        // Only the first 300 characters are printed, because a message may repeat an answer of
        // 10,000.
        for (const QString& s : t.answers.shown)
            QVERIFY2(!showsEngineText(s), qPrintable(where + QStringLiteral(": shown: ") + s.left(300)));
        // The names are compared before the second fingerprint is taken, so that a lost table is
        // reported as such and not as a change in the sums.
        QVERIFY2(tableNames(t.conn()) == tables, qPrintable(where + QStringLiteral(": a table went")));
        const QStringList after = fingerprint(t.conn());
        if (b.writes && !b.writes(h.text))
            QVERIFY2(after == before, qPrintable(where + QStringLiteral(": written although refused: ")
                                                 + before.join(u' ') + QStringLiteral(" -> ") + after.join(u' ')));
        // Leaving the books alone is not enough for text that cannot be stored: the user must also
        // be told.
        if (b.holdsText && !core::text::fitsCodePage(h.text))
            QVERIFY2(!t.answers.shown.isEmpty(), qPrintable(where + QStringLiteral(": refused without a word")));
        if (b.writes && b.writes(h.text)) {
            QVERIFY2(after != before, qPrintable(where + QStringLiteral(": nothing written")));
            if (b.check) {
                b.check(t, h.text);
                // A failed QCOMPARE in a check returns only from that lambda. Asking here stops
                // the loop and adds which box and answer it was.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(where));
            }
        }
    }
}

void TestHostileInput::cleanupTestCase()
{
    // The last number equals the product of the first two when every box got through all its
    // answers; a smaller one shows that some stopped early.
    qInfo("hostile input: %d boxes x %d answers = %d tried", int(boxes().size()),
          int(testsupport::hostileAnswers().size()), tried_);
}

// Creates a QCoreApplication and no window system, so the boxes here can drive desks but must not
// create widgets.
QTEST_GUILESS_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
