// rozezo-bench close: closing the open receipt on the sales desk as F8 (cash),
// F7 (card) and F6 (on account: the pick list's Enter on a customer, answered
// Yes) do it, for receipts of 1 and of 10 lines, on a database of N
// products, forced writes on. Only the closing is timed (the lines are scanned
// before). Each kind is set against its floor, measured in the same run: the
// same rows written as raw statements in one commit (the latest KASA row read
// with a row lock, the SATIS row, the KASA row, the removal of the open lines
// and their links). The account floor writes the account closing's rows the
// same way: the KASA row, the customer's CARILER update, the SATIS row, one
// CARIDETAY row per line (the last one with the balance), and the removal.

#include "Bench.h"
#include "RawClosing.h"

#include "checkout/AccountPicks.h"
#include "checkout/SalesDesk.h"
#include "core/Schema.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>

namespace bench {

int benchClose(int products, int samples, const QString& dirArg, const QString& existing)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg.isEmpty() && !existing.isEmpty() ? QFileInfo(existing).absolutePath() : dirArg, tmp);
    fb::Connection c;
    fb::ConnectParams params;
    // The customer the account closings charge (the pick list's first row).
    const qint64 customer = 1;
    if (existing.isEmpty()) {
        params = createBenchDatabase(c, dir, QStringLiteral("close.gdb"));
        fillProducts(c, products);
        prepareTill(c, customer);
    } else {
        params = attachExisting(c, existing, products); // fill made customer 1 and the till's rows
    }
    c.setForcedWrites(true);

    core::Settings settings(dir + QStringLiteral("/home"));
    ui::ScriptedPrompter prompter;
    session::LoggedInUser user;
    user.userName = QStringLiteral("KASİYER");
    fb::Connection main;
    checkout::SalesDesk desk(main, user, settings, prompter);
    if (!desk.open(params.path))
        throw fb::Error(prompter.texts().value(0, QStringLiteral("the sales desk did not open")));

    QRandomGenerator rng(5);
    auto scan = [&](const QString& code) {
        for (int i = 1; i <= code.size(); ++i)
            desk.engine().barcodeTextChanged(code.left(i));
        desk.engine().enter();
    };
    RawClosing raw(c);
    RawAccountClosing rawAccount(c);
    const int cycles = std::max(30, samples / 20);
    for (const int lines : {1, 10}) {
        for (const int key : {8, 7, 6}) {
            std::vector<double> us, floor;
            for (int i = 0; i < cycles; ++i) {
                raw.open(lines);
                floor.push_back(key == 6 ? rawAccount.close(customer) : raw.close());

                const int first = 1 + int(rng.bounded(products - lines));
                for (int l = 0; l < lines; ++l)
                    scan(barcodeOf(first + l));
                prompter.clear();
                if (key == 7 || key == 6)
                    prompter.answerQuestion(true); // the card key's question, the account's "Borc Olarak Kayit Et"
                QElapsedTimer t;
                t.start();
                desk.functionKey(key);
                if (key == 6)
                    desk.picks().enterInList();
                us.push_back(double(t.nsecsElapsed()) / 1000.0);
                // The account pick names the customer picked; any other message is a failure.
                int messages = 0;
                for (const auto& a : prompter.asked())
                    messages += a.kind == ui::ScriptedPrompter::Asked::Message;
                const bool said = messages > (key == 6 ? 1 : 0);
                if (desk.engine().hasLines() || said)
                    throw fb::Error(QStringLiteral("the closing did not go through: ") + prompter.texts().join(u'|'));
            }
            const double floorP50 = percentile(floor, 0.5);
            const QString name = QStringLiteral("close.%1_%2_line%3")
                                     .arg(key == 8   ? QStringLiteral("cash")
                                          : key == 7 ? QStringLiteral("card")
                                                     : QStringLiteral("account"))
                                     .arg(lines)
                                     .arg(lines == 1 ? QString() : QStringLiteral("s"));
            report(name, us,
                   {{QStringLiteral("floor_p50_us"), std::round(floorP50 * 10) / 10},
                    {QStringLiteral("floor_p95_us"), std::round(percentile(floor, 0.95) * 10) / 10},
                    {QStringLiteral("ratio"), std::round(percentile(us, 0.5) / floorP50 * 100) / 100},
                    {QStringLiteral("products"), products}});
        }
    }
    desk.close();
    if (existing.isEmpty())
        c.drop();
    else
        leaveExisting(c);
    return 0;
}

} // namespace bench
