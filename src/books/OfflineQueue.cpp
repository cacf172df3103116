/*
 * Keeps receipts and their lines in a local Firebird database until they are removed or marked
 * refused, beside a block of numbers handed out one at a time. The tables must exist first, which
 * prepare() sees to. Lines can be held on their own under SIRA 0; append() writes a whole receipt
 * under its own SIRA in state 'B'. It is then read back in SIRA order and ends in remove() or in
 * markRefused(), which sets 'R'.
 */
#include "books/OfflineQueue.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QUuid>
#include <iterator>

namespace books {

namespace {

// Entry i creates the object named by kNames[i], so both arrays must keep the same order.
// KUYRUKSATIR has no foreign key to KUYRUK, which lets held lines stand without a receipt.
const char* const kTables[] = {
    "create table KUYRUK (SIRA integer not null, UUID varchar(36) not null, FIS_NO integer, TARIH timestamp, "
    "SATILDI timestamp, TUR smallint, SAT_SEKLI varchar(30), KIME varchar(40), TUTAR double precision, "
    "KDV double precision, KAR double precision, NAKIT double precision, KART double precision, "
    "KASIYER varchar(40), DURUM varchar(1) not null, NEDEN varchar(200), constraint PK_KUYRUK primary key (SIRA))",
    "create table KUYRUKSATIR (SIRA integer not null, SATIR integer not null, STK_IDN integer, "
    "BARKOD varchar(25), ADI varchar(40), FIYAT double precision, ADET double precision, TUTAR double precision, "
    "KDV double precision, NETF double precision, KDVORANI double precision, GRUP varchar(50), "
    "KULLANICI varchar(40), YON varchar(40), KAYSE varchar(5), STOKYAZ smallint, STOKDUSUS double precision, "
    "KARKAS varchar(22), constraint PK_KUYRUKSATIR primary key (SIRA, SATIR))",
    "create generator KUYRUK_SIRA_GEN",
    "create table KUYRUKBLOK (ILK integer not null, SON integer not null, SONRAKI integer not null)",
};
const char* const kNames[] = {"KUYRUK", "KUYRUKSATIR", "KUYRUK_SIRA_GEN", "KUYRUKBLOK"};

// Cuts a string to its column's width, since Firebird rejects a longer one with an error instead
// of shortening it. A null string becomes SQL NULL, while an empty one stays empty.
fb::Value text(const QString& s, int width)
{
    return s.isNull() ? fb::Value() : fb::Value(s.left(width));
}

} // namespace

// Creates only what is missing, so running it again leaves queued rows alone. An existing table is
// not compared with kTables: a column added there does not reach an older database.
void OfflineQueue::prepare(fb::Connection& local)
{
    for (int i = 0; i < int(std::size(kNames)); ++i) {
        // Index 2 is the generator, which Firebird lists in a system table of its own; reordering
        // the arrays means changing this index.
        const bool generator = i == 2;
        const QString sql = generator ? QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :n")
                                      : QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :n");
        if (fb::scalar(local, sql, {{QStringLiteral("n"), QString::fromLatin1(kNames[i])}}).isNull())
            fb::exec(local, QString::fromLatin1(kTables[i]));
    }
}

void OfflineQueue::insertLine(qint64 sequence, qint64 row, const QueuedLine& l)
{
    fb::Statement& line = conn_.statement(QStringLiteral(
        "insert into KUYRUKSATIR (SIRA, SATIR, STK_IDN, BARKOD, ADI, FIYAT, ADET, TUTAR, KDV, NETF, KDVORANI, GRUP, "
        "KULLANICI, YON, KAYSE, STOKYAZ, STOKDUSUS, KARKAS) values (:seq, :n, :id, :barcode, :name, :price, :q, "
        ":amount, :vat, :net, :rate, :grp, :usr, :dir, :kind, :js, :dec, :carcass)"));
    // A product id of 0 or below is stored as NULL, not as a number.
    line.bind(QStringLiteral("seq"), sequence)
        .bind(QStringLiteral("n"), row)
        .bind(QStringLiteral("id"), l.productId > 0 ? fb::Value(l.productId) : fb::Value())
        .bind(QStringLiteral("barcode"), text(l.barcode, 25))
        .bind(QStringLiteral("name"), text(l.name, 40))
        .bind(QStringLiteral("price"), l.price)
        .bind(QStringLiteral("q"), l.quantity)
        .bind(QStringLiteral("amount"), l.amount)
        .bind(QStringLiteral("vat"), l.vat)
        .bind(QStringLiteral("net"), l.net)
        .bind(QStringLiteral("rate"), l.vatRate)
        .bind(QStringLiteral("grp"), text(l.group, 50))
        .bind(QStringLiteral("usr"), text(l.user, 40))
        .bind(QStringLiteral("dir"), text(l.direction, 40))
        .bind(QStringLiteral("kind"), text(l.kind, 5))
        .bind(QStringLiteral("js"), l.journalStock)
        .bind(QStringLiteral("dec"), l.stockDecrease)
        .bind(QStringLiteral("carcass"), text(l.carcassBarcode, 22));
    line.execute();
}

// Returns the lines by ascending SATIR: list order for a queued receipt, line key order for held
// ones. The value() positions below must follow the select list.
QList<QueuedLine> OfflineQueue::readLines(qint64 sequence)
{
    fb::Statement lines(conn_, QStringLiteral(
        "select STK_IDN, BARKOD, ADI, FIYAT, ADET, TUTAR, KDV, NETF, KDVORANI, GRUP, KULLANICI, YON, KAYSE, STOKYAZ, "
        "STOKDUSUS, KARKAS from KUYRUKSATIR where SIRA = :seq order by SATIR"));
    lines.bind(QStringLiteral("seq"), sequence);
    lines.open();
    QList<QueuedLine> out;
    while (lines.next()) {
        QueuedLine l;
        l.productId = lines.value(0).toInt();
        l.barcode = lines.value(1).toString();
        l.name = lines.value(2).toString();
        l.price = lines.value(3).toDouble();
        l.quantity = lines.value(4).toDouble();
        l.amount = lines.value(5).toDouble();
        l.vat = lines.value(6);
        l.net = lines.value(7);
        l.vatRate = lines.value(8);
        l.group = lines.value(9).toString();
        l.user = lines.value(10).toString();
        l.direction = lines.value(11).toString();
        l.kind = lines.value(12).toString();
        l.journalStock = int(lines.value(13).toInt());
        l.stockDecrease = lines.value(14).toDouble();
        l.carcassBarcode = lines.value(15).toString();
        out << l;
    }
    lines.close();
    return out;
}

// Sequence 0 marks a line as held; append() keeps clear of it by replacing 0 and below with a
// generated number. SIRA and SATIR form the primary key, so holding the same key again fails until
// dropLine() has removed it.
void OfflineQueue::holdLine(qint64 lineKey, const QueuedLine& line)
{
    insertLine(0, lineKey, line);
}

void OfflineQueue::dropLine(qint64 lineKey)
{
    fb::exec(conn_, QStringLiteral("delete from KUYRUKSATIR where SIRA = 0 and SATIR = :k"), {{QStringLiteral("k"), lineKey}});
}

// append() does not clear the held lines itself, so those that went into a receipt stay held until
// this is called.
void OfflineQueue::dropHeldLines()
{
    fb::exec(conn_, QStringLiteral("delete from KUYRUKSATIR where SIRA = 0"));
}

QList<QueuedLine> OfflineQueue::heldLines()
{
    return readLines(0);
}

// Files a receipt as waiting and returns it with the sequence and UUID it was given. Values
// already set are kept, so a sequence still in the table fails on the primary key.
QueuedReceipt OfflineQueue::append(QueuedReceipt r)
{
    if (r.sequence <= 0)
        r.sequence = conn_.nextValue(QStringLiteral("KUYRUK_SIRA_GEN"));
    if (r.uuid.isEmpty())
        r.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    fb::exec(conn_,
             QStringLiteral("insert into KUYRUK (SIRA, UUID, FIS_NO, TARIH, SATILDI, TUR, SAT_SEKLI, KIME, TUTAR, KDV, "
                            "KAR, NAKIT, KART, KASIYER, DURUM) values (:seq, :uuid, :no, :date, :sold, :tur, :manner, "
                            ":to, :amount, :vat, :profit, :cash, :card, :cashier, 'B')"),
             {{QStringLiteral("seq"), r.sequence},
              {QStringLiteral("uuid"), r.uuid},
              {QStringLiteral("no"), r.number},
              {QStringLiteral("date"), r.date},
              {QStringLiteral("sold"), r.soldAt},
              {QStringLiteral("tur"), r.closing},
              {QStringLiteral("manner"), text(r.manner, 30)},
              {QStringLiteral("to"), text(r.to, 40)},
              {QStringLiteral("amount"), r.amount},
              {QStringLiteral("vat"), r.vat},
              {QStringLiteral("profit"), r.profit},
              {QStringLiteral("cash"), r.cashPart},
              {QStringLiteral("card"), r.cardPart},
              {QStringLiteral("cashier"), text(r.cashier, 40)}});
    // Rows count from 1 in list order, so three lines become SATIR 1, 2 and 3.
    for (int i = 0; i < r.lines.size(); ++i)
        insertLine(r.sequence, i + 1, r.lines[i]);
    return r;
}

QList<QueuedReceipt> OfflineQueue::read(const QString& where, int limit)
{
    // `where` is one of this file's own conditions.
    fb::Statement head(conn_, QStringLiteral("select %1 SIRA, UUID, FIS_NO, TARIH, SATILDI, TUR, SAT_SEKLI, KIME, "
                                             "TUTAR, KDV, KAR, NAKIT, KART, KASIYER, DURUM, NEDEN from KUYRUK "
                                             "where %2 order by SIRA")
                                  .arg(limit > 0 ? QStringLiteral("first %1").arg(limit) : QString(), where));
    head.open();
    QList<QueuedReceipt> out;
    while (head.next()) {
        QueuedReceipt r;
        r.sequence = head.value(0).toInt();
        r.uuid = head.value(1).toString().trimmed();
        r.number = head.value(2).toInt();
        r.date = head.value(3).toDateTime().date();
        r.soldAt = head.value(4).toDateTime();
        r.closing = int(head.value(5).toInt());
        r.manner = head.value(6).toString();
        r.to = head.value(7).toString();
        r.amount = head.value(8).toDouble();
        r.vat = head.value(9).toDouble();
        r.profit = head.value(10).toDouble();
        r.cashPart = head.value(11).toDouble();
        r.cardPart = head.value(12).toDouble();
        r.cashier = head.value(13).toString();
        r.refused = head.value(14).toString() == u"R";
        r.reason = head.value(15).toString();
        out << r;
    }
    head.close();
    // The lines are fetched after the head cursor is closed, with one more query for each receipt.
    for (QueuedReceipt& r : out)
        r.lines = readLines(r.sequence);
    return out;
}

QList<QueuedReceipt> OfflineQueue::waiting()
{
    return read(QStringLiteral("DURUM = 'B'"));
}

// The waiting receipt with the lowest SIRA; a refused one no longer matches, so it does not hold
// up those behind it.
std::optional<QueuedReceipt> OfflineQueue::first()
{
    const QList<QueuedReceipt> one = read(QStringLiteral("DURUM = 'B'"), 1);
    if (one.isEmpty())
        return std::nullopt;
    return one.first();
}

int OfflineQueue::waitingCount()
{
    return int(fb::scalar(conn_, QStringLiteral("select count(*) from KUYRUK where DURUM = 'B'")).toInt());
}

QList<QueuedReceipt> OfflineQueue::refused()
{
    return read(QStringLiteral("DURUM = 'R'"));
}

// Deletes the lines explicitly, since no foreign key cascades to them.
void OfflineQueue::remove(qint64 sequence)
{
    fb::exec(conn_, QStringLiteral("delete from KUYRUKSATIR where SIRA = :s"), {{QStringLiteral("s"), sequence}});
    fb::exec(conn_, QStringLiteral("delete from KUYRUK where SIRA = :s"), {{QStringLiteral("s"), sequence}});
}

// Takes the receipt out of waiting() and first() but keeps its row and lines for refused(), with
// the reason cut to the 200 characters NEDEN holds.
void OfflineQueue::markRefused(qint64 sequence, const QString& reason)
{
    fb::exec(conn_, QStringLiteral("update KUYRUK set DURUM = 'R', NEDEN = :why where SIRA = :s"),
             {{QStringLiteral("s"), sequence}, {QStringLiteral("why"), reason.left(200)}});
}

std::optional<OfflineQueue::NumberBlock> OfflineQueue::block()
{
    fb::Statement st(conn_, QStringLiteral("select first 1 ILK, SON, SONRAKI from KUYRUKBLOK"));
    st.open();
    std::optional<NumberBlock> b;
    if (st.next())
        b = NumberBlock{st.value(0).toInt(), st.value(1).toInt(), st.value(2).toInt()};
    st.close();
    return b;
}

// Drops whatever numbers were left in the old block. The delete keeps the table at one row, which
// block() and takeNumber() rely on, as neither picks a row by key.
void OfflineQueue::keepBlock(qint64 first, qint64 last)
{
    fb::exec(conn_, QStringLiteral("delete from KUYRUKBLOK"));
    fb::exec(conn_, QStringLiteral("insert into KUYRUKBLOK (ILK, SON, SONRAKI) values (:f, :l, :f)"),
             {{QStringLiteral("f"), first}, {QStringLiteral("l"), last}});
}

// True without a block, or once half of it or less is left: for 100 to 199, 50 left gives 100 <=
// 100, true, while 51 left gives 102 <= 100, false.
bool OfflineQueue::blockWanted()
{
    const auto b = block();
    return !b || b->left() * 2 <= b->last - b->first + 1;
}

// Reads and advances the number in one statement, so the two cannot come apart. RETURNING sees the
// updated row, hence the - 1: SONRAKI 100 moves to 101 and 100 is returned. Taking 199 from a
// block ending there leaves SONRAKI at 200; the next call matches no row and returns nothing, as
// it does without a block.
std::optional<qint64> OfflineQueue::takeNumber()
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "update KUYRUKBLOK set SONRAKI = SONRAKI + 1 where SONRAKI <= SON returning SONRAKI - 1"));
    if (st.execute() > 0)
        return st.value(0).toInt();
    return std::nullopt;
}

} // namespace books
