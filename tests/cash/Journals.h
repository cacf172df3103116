#pragma once
// The rows the journal windows' tests list: receipts, sold lines and day
// summaries written through their gateways, on the days and at the times a
// case needs, and the supervisor password "Patron".

#include "books/DaySummaries.h"
#include "books/Receipts.h"
#include "books/SoldLines.h"
#include "core/Clock.h"
#include "core/fb/Statement.h"
#include "session/Passwords.h"
#include "TempDatabase.h"

#include <QDateTime>

namespace testsupport {

inline QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy hh:mm"));
}

struct Journals {
    TempDatabase db;
    qint64 nextReceipt = 1;

    Journals()
    {
        core::Clock::set(at("03.03.2026 10:00"));
        session::SupervisorPassword::store(db.connection(), QStringLiteral("Patron"));
    }
    ~Journals() { core::Clock::reset(); }

    fb::Connection& conn() { return db.connection(); }

    // A SATIS row; returns its FIS_NO.
    qint64 receipt(const char* when, const QString& manner, double amount)
    {
        books::ReceiptRow r;
        r.number = nextReceipt++;
        r.date = at(when).date();
        r.amount = amount;
        r.to = QStringLiteral("PEŞİN");
        r.manner = manner;
        r.cashier = QStringLiteral("ALİ");
        books::Receipts(conn()).append(r);
        // The writer takes the working date; a row written with a time of day
        // (a return) is made here by setting it afterwards.
        fb::exec(conn(), QStringLiteral("update SATIS set TARIH = :t where FIS_NO = :n"),
                 {{QStringLiteral("t"), at(when)}, {QStringLiteral("n"), r.number}});
        return r.number;
    }

    void soldLine(const char* when, const QString& name, const QString& direction, double quantity, double amount,
                  double vat = 0)
    {
        books::SoldLine l;
        l.date = at(when);
        l.barcode = QStringLiteral("869000");
        l.name = name;
        l.price = quantity ? amount / quantity : 0;
        l.amount = amount;
        l.user = QStringLiteral("ALİ");
        l.direction = direction;
        l.quantity = quantity;
        l.vat = vat;
        books::SoldLines(conn()).append(l);
    }

    void daySummary(const char* when, double cash, double card, double account)
    {
        books::DaySummary s;
        s.date = at(when);
        s.time = s.date.time().toString(QStringLiteral("hh:mm:ss"));
        s.cashier = QStringLiteral("ALİ");
        s.cash = cash;
        s.card = card;
        s.account = account;
        s.total = cash + card + account;
        books::DaySummaries(conn()).append(s);
    }

    qint64 count(const QString& table)
    {
        // Table names from the tests themselves.
        return fb::scalar(conn(), QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }
};

} // namespace testsupport
