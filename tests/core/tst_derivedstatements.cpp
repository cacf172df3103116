// ctest-label: unit
// The statements a dataset derives from its select's columns, without a
// database: which columns are written, the SQL of insert/modify/delete/
// refresh (own key, engine key, a select that does not read the key), values
// as the columns keep them (money in kuruş, text cut), and the code page.

#include "core/DerivedStatements.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"

#include <QtTest>

using core::DerivedStatements;
using fb::ColumnInfo;
using fb::Value;
using Type = fb::Value::Type;

// Registers the type with QVariant, through which QtTest stores and fetches table cells; without
// it addColumn<Value> and QFETCH(Value, ...) in the coerce test would not compile.
Q_DECLARE_METATYPE(fb::Value)

namespace fb {
// QCOMPARE and QTEST find this by argument-dependent lookup, so it has to stay in namespace fb. It
// prints the type number before the text, which tells a whole number 5 from the text "5" in a
// failure message. The returned buffer is allocated by QTest::toString and freed by QtTest.
char* toString(const Value& v)
{
    return QTest::toString(QStringLiteral("%1:%2").arg(int(v.type())).arg(v.toString()));
}
} // namespace fb

namespace {

// Builds by hand what a prepared select would report. The name is the one the result set uses,
// while relation and field say where the column comes from, so an alias such as ADI differs from
// its field STK_ADI, and a computed column has both empty.
ColumnInfo col(const char* name, const char* relation, const char* field, Type type, int width = 0)
{
    ColumnInfo c;
    c.name = QLatin1String(name);
    c.relation = QLatin1String(relation);
    c.field = QLatin1String(field);
    c.type = type;
    c.width = width;
    return c;
}

// "select g.*, s.STK_ADI as ADI, g.GCC_TUTARI * 2 as IKI, c.BAKIYE from GECICI g join STOK s ... join CARILER c ..."
std::vector<ColumnInfo> openReceiptLines()
{
    return {col("GSC_IDN", "GECICI", "GSC_IDN", Type::Integer),
            col("GCC_STOKADI", "GECICI", "GCC_STOKADI", Type::Text, 10),
            col("GCC_TUTARI", "GECICI", "GCC_TUTARI", Type::Double),
            col("GCC_ADEDI", "GECICI", "GCC_ADEDI", Type::Double),
            col("GCC_TAR", "GECICI", "GCC_TAR", Type::DateTime),
            col("ADI", "STOK", "STK_ADI", Type::Text, 40),
            col("IKI", "", "", Type::Double),
            col("BAKIYE", "CARILER", "BAKIYE", Type::Double)};
}

// "select g.RDB$DB_KEY, g.* from GUNGUNSATIS g", with a blob (a text of no width).
std::vector<ColumnInfo> daySummaries()
{
    // The engine key arrives under the name DB_KEY, without the RDB$ prefix, and as bytes. It has
    // to stay first in this list, because the "days, no key" variant drops the first element.
    return {col("DB_KEY", "GUNGUNSATIS", "DB_KEY", Type::Bytes),
            col("TARIH", "GUNGUNSATIS", "TARIH", Type::DateTime),
            col("TUTAR", "GUNGUNSATIS", "TUTAR", Type::Double),
            col("NOTU", "GUNGUNSATIS", "NOTU", Type::Text, 0)};
}

// "select STK_ADI, STK_SATIS from STOK": the key is not read.
std::vector<ColumnInfo> namesAndPrices()
{
    return {col("STK_ADI", "STOK", "STK_ADI", Type::Text, 40), col("STK_SATIS", "STOK", "STK_SATIS", Type::Double)};
}

// The data rows name a column set by text, and this turns the text into columns. Any name not
// listed falls through to the set without a key, so a misspelt name gives that set rather than an
// error.
std::vector<ColumnInfo> columnsNamed(const QString& name)
{
    if (name == u"lines")
        return openReceiptLines();
    if (name == u"days")
        return daySummaries();
    if (name == u"days, no key") {
        auto columns = daySummaries();
        columns.erase(columns.begin());
        return columns;
    }
    return namesAndPrices();
}

// Joins the names in the order of the indexes given, so the comparison checks order as well as
// membership. An empty list gives an empty string, which is what a row without money columns
// expects.
QString names(const DerivedStatements& st, const std::vector<int>& columns)
{
    QStringList out;
    for (int c : columns)
        out << st.columns()[size_t(c)].name;
    return out.join(u' ');
}

// The SQL, or "usage" when it throws a usage error.
QString sqlOr(const std::function<QString()>& f)
{
    try {
        return f();
    } catch (const fb::Error& e) {
        // Any other kind of database error comes back as its message, so the comparison fails and
        // shows what went wrong.
        return e.kind() == fb::Error::Kind::Usage ? QStringLiteral("usage") : e.message();
    }
}

} // namespace

class DerivedStatementsTest : public QObject {
    Q_OBJECT

    fb::Connection unattached_; // the statements are prepared only when written

private Q_SLOTS:
    void statements_data()
    {
        // The cells of each row below are matched to these columns by position. "written" and
        // "money" hold names separated by single spaces, in select order.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("modify");
        QTest::addColumn<QString>("erase");
        QTest::addColumn<QString>("refresh");

        // The table is given in lower case while the columns report GECICI, so matching must
        // ignore case and the SQL must take the upper-case form. The update also sets the key
        // itself, and finds the row by OLD_GSC_IDN, the key before the change.
        QTest::newRow("own key; joined and computed columns not written")
            << "gecici" << "GSC_IDN" << "lines" << "GSC_IDN GCC_STOKADI GCC_TUTARI GCC_ADEDI GCC_TAR" << "GCC_TUTARI"
            << "insert into GECICI (GSC_IDN, GCC_STOKADI, GCC_TUTARI, GCC_ADEDI, GCC_TAR) "
               "values (:GSC_IDN, :GCC_STOKADI, :GCC_TUTARI, :GCC_ADEDI, :GCC_TAR)"
            << "update GECICI set GSC_IDN = :GSC_IDN, GCC_STOKADI = :GCC_STOKADI, GCC_TUTARI = :GCC_TUTARI, "
               "GCC_ADEDI = :GCC_ADEDI, GCC_TAR = :GCC_TAR where GSC_IDN = :OLD_GSC_IDN"
            << "delete from GECICI where GSC_IDN = :OLD_GSC_IDN"
            << "select GSC_IDN, GCC_STOKADI, GCC_TUTARI, GCC_ADEDI, GCC_TAR from GECICI where GSC_IDN = :GSC_IDN";
        // A db key is a physical position, which Firebird may later give to another row, so update
        // and delete also compare the values as read. "is not distinct from" lets a null match a
        // null, where "=" would find no row.
        QTest::newRow("engine key: read, never written; the row as read, blobs aside")
            << "GUNGUNSATIS" << "RDB$DB_KEY" << "days" << "TARIH TUTAR NOTU" << "TUTAR"
            << "insert into GUNGUNSATIS (TARIH, TUTAR, NOTU) values (:TARIH, :TUTAR, :NOTU)"
            << "update GUNGUNSATIS set TARIH = :TARIH, TUTAR = :TUTAR, NOTU = :NOTU where RDB$DB_KEY = :OLD_DB_KEY"
               " and TARIH is not distinct from :WAS_TARIH and TUTAR is not distinct from :WAS_TUTAR"
            << "delete from GUNGUNSATIS where RDB$DB_KEY = :OLD_DB_KEY"
               " and TARIH is not distinct from :WAS_TARIH and TUTAR is not distinct from :WAS_TUTAR"
            << "select TARIH, TUTAR, NOTU from GUNGUNSATIS where RDB$DB_KEY = :DB_KEY";
        // Without a key value no existing row can be addressed, but an insert needs none.
        // STK_SATIS is a Double and still not expected among the money columns, so the type alone
        // does not make a column money.
        QTest::newRow("the key not read: inserts only")
            << "STOK" << "STK_IDN" << "names" << "STK_ADI STK_SATIS" << ""
            << "insert into STOK (STK_ADI, STK_SATIS) values (:STK_ADI, :STK_SATIS)"
            << "usage" << "usage" << "usage";
        QTest::newRow("engine key not read") << "GUNGUNSATIS" << "RDB$DB_KEY" << "days, no key" << "TARIH TUTAR NOTU" << "TUTAR"
                                             << "insert into GUNGUNSATIS (TARIH, TUTAR, NOTU) values (:TARIH, :TUTAR, :NOTU)"
                                             << "usage" << "usage" << "usage";
    }

    void statements()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, columns);
        DerivedStatements st(unattached_, table, key);
        st.describe(columnsNamed(columns));
        QTEST(names(st, st.writable()), "written");
        std::vector<int> money;
        for (int c = 0; c < int(st.columns().size()); ++c)
            if (st.isMoney(c))
                money.push_back(c);
        QTEST(names(st, money), "money");
        // Called without sqlOr because an insert is expected in every row; an exception here fails
        // the test.
        QTEST(st.insertSql(), "insert");
        QTEST(sqlOr([&] { return st.modifySql(); }), "modify");
        QTEST(sqlOr([&] { return st.deleteSql(); }), "erase");
        QTEST(sqlOr([&] { return st.refreshSql(); }), "refresh");
        // Depends on the key's name alone: it also holds for "days, no key", where the key column
        // is not among those read.
        QCOMPARE(st.engineKey(), key == u"RDB$DB_KEY");
        // The index is negative when the select does not read the key, and must not be used as a
        // subscript then.
        if (st.keyColumn() >= 0)
            QCOMPARE(st.columns()[size_t(st.keyColumn())].name, key == u"RDB$DB_KEY" ? QStringLiteral("DB_KEY") : key);
    }

    void coerce_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<Value>("given");
        QTest::addColumn<Value>("kept");

        QTest::newRow("money to kuruş") << "GCC_TUTARI" << Value(12.3456) << Value(12.35);
        // -0.125 is exact in binary, so this is a true tie: rounding toward zero or to even would
        // give -0.12.
        QTest::newRow("money half away from zero") << "GCC_TUTARI" << Value(-0.125) << Value(-0.13);
        QTest::newRow("money from text") << "GCC_TUTARI" << Value("7.499") << Value(7.5);
        QTest::newRow("a quantity is not money") << "GCC_ADEDI" << Value(0.1234) << Value(0.1234);
        // BAKIYE comes from the joined CARILER, which this dataset does not write, so its value
        // passes through unrounded.
        QTest::newRow("another table's money column") << "BAKIYE" << Value(12.3456) << Value(12.3456);
        QTest::newRow("a computed column") << "IKI" << Value(1.005) << Value(1.005);
        QTest::newRow("null stays null") << "GCC_TUTARI" << Value() << Value();
        QTest::newRow("whole number rounded") << "GSC_IDN" << Value(3.7) << Value(4);
        QTest::newRow("whole number from text") << "GSC_IDN" << Value("42") << Value(42);
        // The width of 10 counts characters, not UTF-8 bytes: nine letters and the space after
        // them, which is kept.
        QTest::newRow("text cut to the width") << "GCC_STOKADI" << Value("ŞARKÜTERİ VE KURUYEMİŞ") << Value("ŞARKÜTERİ ");
        QTest::newRow("text that fits") << "GCC_STOKADI" << Value("ÇAY") << Value("ÇAY");
        QTest::newRow("number into text") << "GCC_STOKADI" << Value(5) << Value("5");
        QTest::newRow("date to date-time") << "GCC_TAR" << Value(QDate(2024, 2, 29))
                                           << Value(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    }

    void coerce()
    {
        QFETCH(QString, column);
        QFETCH(Value, given);
        DerivedStatements st(unattached_, QStringLiteral("GECICI"), QStringLiteral("GSC_IDN"));
        st.describe(openReceiptLines());
        const int c = st.columnIndex(column);
        QVERIFY(c >= 0);
        QTEST(st.coerce(c, given), "kept");
    }

    void blobTextIsNotCut()
    {
        // NOTU is described with width 0, which has to mean no limit rather than a cut to nothing.
        DerivedStatements st(unattached_, QStringLiteral("GUNGUNSATIS"), QStringLiteral("RDB$DB_KEY"));
        st.describe(daySummaries());
        const QString longText(5000, u'Ş');
        QCOMPARE(st.coerce(st.columnIndex(QStringLiteral("NOTU")), Value(longText)).toString(), longText);
    }

    void codePageIsCheckedOnWrittenColumns()
    {
        DerivedStatements st(unattached_, QStringLiteral("GECICI"), QStringLiteral("GSC_IDN"));
        st.describe(openReceiptLines());
        // One value for each column, at the column's index; those not filled in stay null and must
        // pass the check.
        std::vector<Value> row(st.columns().size());
        row[size_t(st.columnIndex(QStringLiteral("GCC_STOKADI")))] = Value("ÇAY ŞEKER İĞNE");
        row[size_t(st.columnIndex(QStringLiteral("ADI")))] = Value("ЧАЙ"); // joined: not written
        // Has to return without throwing although ADI holds Cyrillic text; an exception here fails
        // the test.
        st.checkCodePage(row);
        row[size_t(st.columnIndex(QStringLiteral("GCC_STOKADI")))] = Value("ЧАЙ");
        try {
            st.checkCodePage(row);
            QFAIL("a Cyrillic name passed");
        } catch (const fb::Error& e) {
            QCOMPARE(e.kind(), fb::Error::Kind::Transliteration);
            // The message names the column and the first character that does not fit, Ч of ЧАЙ.
            QVERIFY2(e.message().contains(QStringLiteral("GCC_STOKADI alanındaki \"Ч\"")), qPrintable(e.message()));
        }
    }

    void describeAgainForgetsTheOldColumns()
    {
        DerivedStatements st(unattached_, QStringLiteral("STOK"), QStringLiteral("STK_IDN"));
        st.describe(namesAndPrices());
        QCOMPARE(st.keyColumn(), -1);
        // Putting the key in front shifts the others by one: STK_SATIS moves from index 1 to 2,
        // and the key from -1 to 0. An index kept from the first describe would show here, as
        // would a refresh still refused for lack of a key.
        auto wider = namesAndPrices();
        wider.insert(wider.begin(), col("STK_IDN", "STOK", "STK_IDN", Type::Integer));
        st.describe(wider);
        QCOMPARE(st.keyColumn(), 0);
        QCOMPARE(st.columnIndex(QStringLiteral("STK_SATIS")), 2);
        QCOMPARE(st.refreshSql(), QStringLiteral("select STK_IDN, STK_ADI, STK_SATIS from STOK where STK_IDN = :STK_IDN"));
    }
};

// Creates a QCoreApplication without any GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(DerivedStatementsTest)
#include "tst_derivedstatements.moc"
