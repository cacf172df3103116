/*
 * Runs a script of cashier input against the till's own desks and logs what comes of it. play()
 * hands the lines to a Till, which keeps answers aside until the next command, puts them in its
 * prompter's queue and calls the desk method behind the command; the desks ask back through that
 * prompter. What the prompter sees steers the rest: a lock text makes line() play the whole
 * command again, and a message keeps some back-office commands from being logged as booked. Lines
 * that leave a pick list open are kept and become the start of the next command.
 */
#include "TillScript.h"

#include "accounts/CustomerAccountDesk.h"
#include "accounts/SupplierDesk.h"
#include "cash/CashBookDesk.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/LineEngine.h"
#include "checkout/SalesDesk.h"
#include "core/Dataset.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "session/Context.h"
#include "stock/GoodsReceiptDesk.h"
#include "stocktake/StocktakeDesk.h"
#include "ui/Prompter.h"
#include "ui/Windows.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace till {

namespace {

// Takes the fields by value because it puts the time in second place: "msg", TEXT becomes "msg",
// TIME, TEXT. The first field, the event's name, must therefore be there. Line breaks are escaped
// after joining, which covers each field and keeps one event on one line.
void write(std::FILE* log, QStringList fields)
{
    fields.insert(1, QString::number(QDateTime::currentMSecsSinceEpoch()));
    QString line = fields.join(u'\t');
    line.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    std::fputs(line.toUtf8().constData(), log);
    std::fputc('\n', log);
    std::fflush(log);
}

// Another till holds the row: fb::Connection::kBusy and the cash-book texts
// (the closing's and the cash book window's) all say so in these words.
bool isLockText(const QString& text)
{
    // The wording is the only sign of a lock that reaches the prompter. If those texts change
    // without this one, a lock passes for an ordinary message and the command is not played again.
    return text.contains(QStringLiteral("başka bir kasada"));
}

// Answers from the script's queue; what nothing was queued for gets No or an
// empty answer, as a cashier pressing Esc would give.
class TillPrompter : public ui::Prompter {
public:
    explicit TillPrompter(std::FILE* log) : log_(log) {}

    // The input flag tells which kind of box the answer is for; yes counts only for a question,
    // text only for an input box.
    struct Answer {
        bool input = false;
        bool yes = false;
        QString text;
    };
    // line() replaces the queue before each step, and run() may put a command's own answers in
    // front of it.
    std::deque<Answer> queue;
    // Stays set until line() resets it, so a later harmless message in the same step cannot hide
    // the lock.
    bool lockSeen = false;
    // Counted per step; booked() reads it to tell whether the desk had something to say.
    int messages = 0;

    void message(const QString& text, const QString&, ui::Icon) override
    {
        ++messages;
        lockSeen = lockSeen || isLockText(text);
        write(log_, {QStringLiteral("msg"), text});
    }
    bool question(const QString& text, const QString& title, ui::Icon) override
    {
        const std::optional<Answer> a = take(false, text);
        const bool yes = a && a->yes;
        write(log_, {QStringLiteral("ask"), title, text, yes ? QStringLiteral("yes") : QStringLiteral("no")});
        return yes;
    }
    // With nothing queued the box keeps its default value, whereas offer() below gives an empty
    // text. A bare "input" line in the script is different again: it queues an empty text, which
    // replaces the default.
    QString input(const QString& caption, const QString& prompt, const QString& defaultValue, bool) override
    {
        const std::optional<Answer> a = take(true, prompt);
        const QString answer = a ? a->text : defaultValue;
        write(log_, {QStringLiteral("ask"), caption, prompt, answer});
        return answer;
    }
    // A box that offers a text: nothing queued is Cancel, which gives no text.
    QString offer(const QString& caption, const QString& prompt, const QString&) override
    {
        const std::optional<Answer> a = take(true, prompt);
        const QString answer = a ? a->text : QString();
        write(log_, {QStringLiteral("ask"), caption, prompt, answer});
        return answer;
    }
    QString openFile(const QString& caption, const QString&, const QString&) override
    {
        write(log_, {QStringLiteral("unanswered"), caption});
        return {};
    }

private:
    std::optional<Answer> take(bool input, const QString& text)
    {
        // Only the front answer is looked at, and one of the other kind stays where it is. With an
        // input "5" queued, a question is logged unanswered and gets No, and the "5" still waits
        // for the next input box.
        if (queue.empty() || queue.front().input != input) {
            write(log_, {QStringLiteral("unanswered"), text});
            return std::nullopt;
        }
        Answer a = queue.front();
        queue.pop_front();
        return a;
    }

    std::FILE* log_;
};

session::Rights rightsOf(fb::Connection& c, const QString& user)
{
    // The user's SIFRE row when there is one; a till without users may do everything.
    fb::Statement st(c, QStringLiteral("select * from SIFRE where KULLANICIADI = :u"));
    st.bind(QStringLiteral("u"), user);
    st.open();
    QHash<QString, QString> rights;
    if (st.next()) {
        // Copies the whole row, column name to text, not just the columns that hold rights.
        for (int i = 0; i < st.columnCount(); ++i)
            rights.insert(st.column(i).name, st.value(i).toString());
    } else {
        // Reached when SIFRE has no row for this user name, even if it has rows for others.
        for (const char* r : {"STOKGIRISI", "NAKITGIRIS", "ALIS", "TAHSILAT", "ODEME", "GUNCELLEME"})
            rights.insert(QString::fromLatin1(r), QStringLiteral("True"));
    }
    return session::Rights(std::move(rights));
}

class Till {
public:
    // Reading tmpHome_.path() here relies on tmpHome_ being declared, and so constructed, before
    // settings_.
    Till(const Options& o, std::FILE* log)
        : log_(log), settings_(o.home.isEmpty() ? tmpHome_.path() : o.home), prompter_(log)
    {
        settings_.setTill(o.tillName.isEmpty() ? o.user : o.tillName);
        settings_.setDbUser(o.dbUser);
        settings_.setDbPassword(o.dbPassword);
        {
            // The rights are needed before the sales desk exists, and main_ is not attached by
            // then, so a connection of its own reads them and goes out of scope before the desk
            // opens.
            fb::Connection look;
            look.attach(settings_.connectParams(o.path));
            user_.userName = o.user;
            user_.rights = rightsOf(look, o.user);
        }
        fb::Connection::setSessionUser(o.user);
        sales_ = std::make_unique<checkout::SalesDesk>(main_, user_, settings_, prompter_);
        opened_ = sales_->open(o.path);
        // Leaves fast_ and context_ empty. The back-office desks use *context_ without a check, so
        // play() asks opened() before it plays a line.
        if (!opened_)
            return;
        fast_ = std::make_unique<checkout::FastSaleDesk>(*sales_);
        // The banknote keys post F8 to the barcode field of the main screen.
        QObject::connect(sales_.get(), &checkout::SalesDesk::keyPosted, sales_.get(),
                         [this](int key) { sales_->functionKey(key); });
        context_.emplace(session::Context{settings_, user_, prompter_, main_, main_, windows_});
        write(log_, {QStringLiteral("open"), settings_.till(), user_.userName});
    }

    ~Till()
    {
        // The other desks go before the sales desk closes: fast_ was built on *sales_, the cash
        // book's day-end gate calls sales_, and goods_ and cashBook_ use the same connection.
        goods_.reset();
        stocktake_.reset();
        customer_.reset();
        supplier_.reset();
        cashBook_.reset();
        fast_.reset();
        if (sales_ && opened_)
            sales_->close();
    }

    bool opened() const { return opened_; }

    // Plays one line; false when it gave up after lock conflicts.
    bool line(int n, const QString& text)
    {
        // Splits at the first space only: "pay 7 10 0 5 0" gives the command "pay" and the rest "7
        // 10 0 5 0".
        const QString cmd = text.section(u' ', 0, 0);
        const QString rest = text.section(u' ', 1);
        // Answers are only set aside here. A sleep between them and their command does not use
        // them up, since it returns before pending_ is taken.
        if (cmd == u"yes" || cmd == u"no") {
            pending_.push_back({false, cmd == u"yes", {}});
            return true;
        }
        if (cmd == u"input") {
            pending_.push_back({true, false, rest});
            return true;
        }
        if (cmd == u"sleep") {
            QThread::msleep(rest.toUInt());
            return true;
        }
        line_ = n;
        write(log_, {QStringLiteral("line"), QString::number(n), text});
        // The whole command: the lines that opened the pick list this line
        // acts in (F6, F3, F10 and their answers), then this one.
        std::vector<Step> command = std::move(picking_);
        // A moved-from vector has no guaranteed content, so it is cleared before it is filled
        // again; the same holds for pending_ below. After "F6" leaves a list open, the line "pick"
        // makes the command F6, pick.
        picking_.clear();
        command.push_back({n, cmd, rest, text, std::move(pending_)});
        pending_.clear();
        for (int attempt = 1; attempt <= kTries; ++attempt) {
            bool lock = false;
            for (size_t i = 0; i < command.size() && !lock; ++i) {
                const Step& step = command[i];
                // Log entries written during a step carry the number of that step's own line, not
                // of the line that completed the command.
                line_ = step.n;
                // Copied, not moved, because run() uses the queue up and a retry needs the same
                // answers again. The assignment also drops what the step before left over.
                prompter_.queue = step.answers;
                prompter_.lockSeen = false;
                prompter_.messages = 0;
                run(step.cmd, step.rest, step.text);
                lock = prompter_.lockSeen;
            }
            line_ = n;
            if (!lock) {
                // A pick list left open belongs to the next line's command.
                if (sales_->picks().visiblePanel())
                    picking_ = std::move(command);
                return true;
            }
            write(log_, {QStringLiteral("lock"), QString::number(n), text});
            // The last try ends here without a pause, and a list still open is left so, since the
            // script stops.
            if (attempt == kTries)
                break;
            // The lock undid the command: a pick list it opened is closed
            // before it is played again from its first line.
            if (sales_->picks().visiblePanel())
                sales_->picks().closePanel();
            QStringList played;
            for (const Step& step : command)
                played << step.text;
            // The number logged is that of the try about to start: the first lock logs 2.
            write(log_, {QStringLiteral("retry"), QString::number(n), QString::number(attempt + 1),
                         played.join(QStringLiteral(" | "))});
            // The pause grows by 10 ms a try, from 10 to 290 ms, so a command that gives up has
            // paused 4.35 seconds in all.
            QThread::msleep(10 * attempt);
        }
        write(log_, {QStringLiteral("gave-up"), QString::number(n), text});
        return false;
    }

    // How many times the till's units of work were played again after a lock conflict.
    quint64 replays() const { return main_.replays(); }

private:
    static constexpr int kTries = 30;

    // The screen that has the keyboard: the fast-sale one while its marker reads "as".
    bool onFast() const { return fast_ && fast_->marker() == u"as"; }
    checkout::LineEngine& engine() const { return onFast() ? fast_->engine() : sales_->engine(); }

    void run(const QString& cmd, const QString& rest, const QString& text)
    {
        // Held for the whole command, since F1 or F2 may switch screens and the check at the end
        // has to look at the engine the command started on. The number and total are noted now
        // because a closed receipt no longer has them.
        checkout::LineEngine& before = engine();
        const QString screen = onFast() ? QStringLiteral("fast") : QStringLiteral("main");
        const bool hadLines = before.hasLines();
        const qint64 number = before.receiptNumber();
        const double total = before.totals().amount;
        // Seventeen significant digits let the text read back as exactly the same double. Only the
        // prompter's copy of the answers is changed, so a retry works the total out anew.
        for (TillPrompter::Answer& a : prompter_.queue)
            if (a.input && a.text == u"=total")
                a.text = QString::number(total, 'g', 17);
        QElapsedTimer took;
        took.start();

        if (cmd == u"type") {
            // The field's text is read again for each character, because a letter that acts as a
            // command may have changed it.
            for (int i = 1; i <= rest.size(); ++i)
                before.barcodeTextChanged(before.barcode() + rest.mid(i - 1, 1));
        } else if (cmd == u"*") {
            before.star();
        } else if (cmd == u"Enter") {
            before.enter();
        } else if (cmd.size() >= 2 && cmd.size() <= 3 && cmd.startsWith(u'F') && cmd.mid(1).toInt() > 0) {
            // Only an F followed by a positive number of one or two digits gets here; other words
            // starting with F fall through to the barcode branch.
            const int key = cmd.mid(1).toInt();
            if (onFast())
                fast_->functionKey(key);
            else
                sales_->functionKey(key);
        } else if (rest == u"tl" && cmd.toInt() > 0) {
            // Hands over the money on the main desk, whichever screen has the keyboard; the key it
            // posts comes back through the connection made in the constructor.
            sales_->banknote(cmd);
        } else if (cmd == u"mode") {
            sales_->setMode(rest);
        } else if (cmd == u"pick") {
            sales_->picks().enterInList();
        } else if (cmd == u"receive" || cmd == u"shrink") {
            goods().barcodeEntered(rest.section(u' ', 0, 0));
            // The quantity goes in front of the script's own answers, so the first input box gets
            // it and a later question finds the queued ones.
            prompter_.queue.push_front({true, false, rest.section(u' ', 1, 1)});
            cmd == u"receive" ? goods().receive() : goods().shrink();
            booked(text);
        } else if (cmd == u"collect") {
            customer().open(rest.section(u' ', 0, 0).toLongLong());
            // Pushed in reverse, as each goes to the front: "collect 7 10 5" answers the first box
            // with 10, the cash, and the second with 5, the card.
            prompter_.queue.push_front({true, false, rest.section(u' ', 2, 2)});
            prompter_.queue.push_front({true, false, rest.section(u' ', 1, 1)});
            customer().collect();
            booked(text);
        } else if (cmd == u"pay") {
            accounts::SupplierDesk& d = supplier();
            d.start();
            if (d.suppliers().locate(QStringLiteral("FIRMAID"), rest.section(u' ', 0, 0).toLongLong())) {
                d.moved();
                // Counts down for the same reason: the first amount has to end up in front.
                for (int i = 4; i >= 1; --i)
                    prompter_.queue.push_front({true, false, rest.section(u' ', i, i)});
                d.pay();
                booked(text);
            } else {
                // Written straight to the log and not through the prompter, so it is not counted
                // as a message; an unknown supplier books nothing.
                write(log_, {QStringLiteral("msg"), QStringLiteral("no supplier ") + rest.section(u' ', 0, 0)});
            }
        } else if (cmd == u"count") {
            stocktakeCommand(rest, text);
        } else if (cmd == u"dayend") {
            cash::CashBookDesk& d = cashBook();
            d.show();
            // Confirms the day end ahead of any answer from the script. Success is taken from
            // dayEnd() itself, not from the absence of messages.
            prompter_.queue.push_front({false, true, {}});
            if (d.dayEnd())
                write(log_, {QStringLiteral("booked"), QString::number(line_), text});
        } else {
            // A barcode: the scanner types it, then Enter.
            for (int i = 1; i <= text.size(); ++i)
                before.barcodeTextChanged(text.left(i));
            before.enter();
        }

        // A receipt that had lines and now has none was closed or cancelled, unless a lock was
        // reported, in which case the command is played again or given up.
        if (hadLines && !before.hasLines() && !prompter_.lockSeen) {
            const bool cancel = cmd == u"type";
            // Typing can also empty a receipt by taking its last line away. That keeps the receipt
            // number, so only a changed number is logged as cancelled. The last field is
            // nanoseconds divided by 1000, in microseconds.
            if (!cancel || before.receiptNumber() != number)
                write(log_, {cancel ? QStringLiteral("cancelled") : QStringLiteral("closed"), screen,
                             QString::number(number), QString::number(total, 'f', 2), QString::number(line_), text,
                             QString::number(took.nsecsElapsed() / 1000)});
        }
    }

    // "count start NAME" opens (or joins) the stocktake NAME, over the group of
    // that name when there is one; "count BARCODE [QUANTITY]" scans into it;
    // "count finish [zero]" closes it, zeroing the never counted with "zero".
    void stocktakeCommand(const QString& rest, const QString& text)
    {
        if (!stocktake_)
            stocktake_ = std::make_unique<stocktake::StocktakeDesk>(*context_);
        stocktake::StocktakeDesk& d = *stocktake_;
        const QString first = rest.section(u' ', 0, 0);
        if (first == u"start") {
            // Takes everything after "start", so a name of several words stays whole.
            const QString name = rest.section(u' ', 1).trimmed();
            const QStringList groups = d.groups();
            // The group is passed on only when one has exactly this name; otherwise the desk gets
            // an empty group.
            if (d.open(name, groups.contains(name) ? name : QString()))
                write(log_, {QStringLiteral("booked"), QString::number(line_), text});
        } else if (first == u"finish") {
            // Pushed before the confirmation below, so finish() gets the yes first and this answer
            // to its second question.
            prompter_.queue.push_front({false, rest.section(u' ', 1, 1) == u"zero", {}});
            prompter_.queue.push_front({false, true, {}});
            d.refresh();
            if (d.finish())
                write(log_, {QStringLiteral("booked"), QString::number(line_), text});
        } else {
            d.scan(first, rest.section(u' ', 1).trimmed());
            write(log_, {d.lastScanCounted() ? QStringLiteral("counted") : QStringLiteral("uncounted"),
                         QString::number(line_), d.lastScan()});
        }
    }

    void booked(const QString& text)
    {
        // receive, shrink, collect and pay are judged by silence: any message shown during the
        // step counts as not booked.
        if (prompter_.messages == 0)
            write(log_, {QStringLiteral("booked"), QString::number(line_), text});
    }

    stock::GoodsReceiptDesk& goods()
    {
        // Made and started at first use, then kept for the rest of the script, as the other
        // back-office desks are.
        if (!goods_) {
            goods_ = std::make_unique<stock::GoodsReceiptDesk>(main_, prompter_);
            goods_->start();
        }
        return *goods_;
    }
    accounts::CustomerAccountDesk& customer()
    {
        if (!customer_)
            customer_ = std::make_unique<accounts::CustomerAccountDesk>(*context_);
        return *customer_;
    }
    accounts::SupplierDesk& supplier()
    {
        if (!supplier_)
            supplier_ = std::make_unique<accounts::SupplierDesk>(*context_);
        return *supplier_;
    }
    cash::CashBookDesk& cashBook()
    {
        if (!cashBook_) {
            cashBook_ = std::make_unique<cash::CashBookDesk>(main_, user_, prompter_);
            // The sales desk decides whether the day may end. The lambda uses sales_, so the cash
            // book must not outlive it.
            cashBook_->setDayEndGate([this] { return sales_->mayEndDay(); });
        }
        return *cashBook_;
    }

    std::FILE* log_;
    // Created even when a home is given. Declared before settings_, so the folder is removed only
    // after the settings are gone.
    QTemporaryDir tmpHome_;
    core::Settings settings_;
    TillPrompter prompter_;
    session::LoggedInUser user_;
    ui::NoWindows windows_;
    // Declared before the desks that refer to it, so it is destroyed after them.
    fb::Connection main_;
    std::unique_ptr<checkout::SalesDesk> sales_;
    std::unique_ptr<checkout::FastSaleDesk> fast_;
    std::optional<session::Context> context_;
    std::unique_ptr<stock::GoodsReceiptDesk> goods_;
    std::unique_ptr<accounts::CustomerAccountDesk> customer_;
    std::unique_ptr<accounts::SupplierDesk> supplier_;
    std::unique_ptr<cash::CashBookDesk> cashBook_;
    std::unique_ptr<stocktake::StocktakeDesk> stocktake_;
    // One line of a command and the answers queued for it.
    struct Step {
        int n = 0;
        QString cmd, rest, text;
        std::deque<TillPrompter::Answer> answers;
    };
    // Answers read since the last command; the next command takes them all.
    std::deque<TillPrompter::Answer> pending_;
    std::vector<Step> picking_; // the lines that opened the pick list still shown
    bool opened_ = false;
    int line_ = 0;
};

} // namespace

int play(const Options& options, const QStringList& script, std::FILE* log)
{
    // Till is built inside the try, so a database that cannot be reached is logged as an error
    // too. Its destructor has run by the time the handler writes.
    try {
        Till till(options, log);
        if (!till.opened())
            return 2;
        int n = 0;
        for (const QString& raw : script) {
            // Counts blank and comment lines as well, so the numbers in the log match the lines of
            // the script.
            ++n;
            const QString text = raw.trimmed();
            if (text.isEmpty() || text.startsWith(u'#'))
                continue;
            if (!till.line(n, text))
                return 3;
        }
        write(log, {QStringLiteral("done"), QString::number(n), QString::number(till.replays())});
        return 0;
    } catch (const fb::Error& e) {
        write(log, {QStringLiteral("error"), e.message()});
        return 2;
    }
}

} // namespace till
