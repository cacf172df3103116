#pragma once
// A counter at a till: the stocktake desk on a connection of its own (or the
// sales desk's), with its own till name, a scripted prompter and recorded
// sounds; and the rows a test reads back.

#include "Shop.h"
#include "session/Context.h"
#include "stocktake/ScanSound.h"
#include "stocktake/StocktakeDesk.h"
#include "ui/Windows.h"

#include <QTemporaryDir>
#include <memory>

namespace counting {

struct Sounds : stocktake::ScanSound {
    QStringList calls;
    void counted() override { calls << QStringLiteral("counted"); }
    void unknown() override { calls << QStringLiteral("unknown"); }
};

struct Counter {
    // On `connection` (attached already, or to be attached to params).
    Counter(fb::Connection& connection, const QString& till, const session::LoggedInUser& user = shop::cashier())
        : settings(home.path()), conn(connection)
    {
        settings.setTill(till);
        context = std::make_unique<session::Context>(session::Context{settings, user, prompter, conn, conn, windows});
        desk = std::make_unique<stocktake::StocktakeDesk>(*context);
        desk->setSound(sounds);
    }
    ~Counter()
    {
        desk.reset();
        QVERIFY2(prompter.remainingAnswers() == 0, "queued answers never asked for");
    }

    QTemporaryDir home;
    core::Settings settings;
    fb::Connection& conn;
    ui::ScriptedPrompter prompter;
    ui::NoWindows windows;
    Sounds sounds;
    std::unique_ptr<session::Context> context;
    std::unique_ptr<stocktake::StocktakeDesk> desk;
};

// A product's stock, read outside any unit.
inline double stockOf(fb::Connection& c, const QString& barcode)
{
    return fb::scalar(c, QStringLiteral("select STOK_MEVCUTU from STOK where STOK_BARKOD = :b"), {{"b", barcode}})
        .toDouble();
}

} // namespace counting
