/*
 * Reads the shop's own name, address and tax details from the database and formats them as lines
 * of text. read() returns a plain copy, and the formatting methods work on that alone, leaving out
 * whatever is empty.
 */
#include "core/ShopDetails.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace core {

ShopDetails ShopDetails::read(fb::Connection& connection)
{
    // The row with the lowest KODU is the one used; with no row every field stays empty.
    fb::Statement& st = connection.statement(QStringLiteral(
        "select first 1 ADI, ADRES, SEHIR, TEL1, VDAIRE, VNUMARA from TBL_TABLO1 order by KODU"));
    st.open();
    ShopDetails s;
    if (st.next()) {
        // simplified() also turns line breaks inside a field into single spaces, so each detail
        // stays on one line.
        auto text = [&](int i) { return st.value(i).toString().simplified(); };
        s.name = text(0);
        s.address = text(1);
        s.city = text(2);
        s.phone = text(3);
        s.taxOffice = text(4);
        s.taxNumber = text(5);
    }
    st.close();
    return s;
}

QString ShopDetails::taxLine() const
{
    if (!taxOffice.isEmpty() && !taxNumber.isEmpty())
        return taxOffice + QStringLiteral(" V.D. ") + taxNumber;
    if (!taxOffice.isEmpty())
        return taxOffice + QStringLiteral(" V.D.");
    if (!taxNumber.isEmpty())
        return QStringLiteral("V.No: ") + taxNumber;
    return {};
}

QString ShopDetails::fullAddress() const
{
    // With one part empty, the sum is just the other, without a stray space.
    if (address.isEmpty() || city.isEmpty())
        return address + city;
    return address + u' ' + city;
}

QStringList ShopDetails::detailLines(bool withPhone) const
{
    QStringList lines;
    for (const QString& line : {fullAddress(), withPhone && !phone.isEmpty() ? QStringLiteral("Tel: ") + phone
                                                                                    : QString(),
                                taxLine()})
        if (!line.isEmpty())
            lines << line;
    return lines;
}

} // namespace core
