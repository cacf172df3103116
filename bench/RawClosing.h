#pragma once
// The floors of the closings: the rows a closing writes, written by hand as
// bare statements in one commit. rozezo-bench close and day set the desk's
// closings against them, measured in the same run.

#include "Bench.h"
#include "core/fb/Statement.h"

#include <QString>

namespace bench {

// The latest cash-book row, read with a row lock as a closing reads it.
inline const QString kLatestCash = QStringLiteral(
    "select KASID, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR "
    "from KASA where KASID = (select max(KASID) from KASA) with lock");

void readLatestCash(fb::Statement& last, double (&v)[11]);

// The raw closing: the rows a closing writes, by hand, in one commit.
class RawClosing {
public:
    explicit RawClosing(fb::Connection& c);

    void open(int lines);

    // The closing timed, in µs.
    double close();

private:
    fb::Connection& c_;
    fb::Statement line_, last_, totals_, sale_, kasa_, clear_, links_;
};

// The raw account closing: its rows by hand, in one commit.
class RawAccountClosing {
public:
    explicit RawAccountClosing(fb::Connection& c);

    // The closing timed, in µs.
    double close(qint64 customer);

private:
    fb::Connection& c_;
    fb::Statement last_, lines_, kasa_, charge_, sale_, detail_, clear_, links_;
};

} // namespace bench
