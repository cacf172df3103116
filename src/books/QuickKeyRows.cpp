/*
 * Reads and writes the picture keys' rows in HTUS. Both writers insert or update by TUSNO and name
 * just their own columns, so a new product leaves a key's picture in place, and a new picture
 * leaves its caption and barcode.
 */
#include "books/QuickKeyRows.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

using namespace Qt::StringLiterals;

namespace books {

QList<QuickKeyRow> QuickKeyRows::read(int first, int last)
{
    // A key without a row is missing from the list, so match the rows by key and not by position.
    fb::Statement st(conn_, u"select TUSNO, TUSISMI, TBARKOD, VERIYOLU from HTUS where TUSNO between :first and :last"_s);
    st.bind(u"first"_s, first);
    st.bind(u"last"_s, last);
    st.open();
    QList<QuickKeyRow> rows;
    while (st.next())
        rows << QuickKeyRow{int(st.value(0).toInt()), st.value(1).toString(), st.value(2).toString(),
                            st.value(3).toString()};
    st.close();
    return rows;
}

void QuickKeyRows::setProduct(int key, const QString& caption, const QString& barcode)
{
    fb::exec(conn_, u"update or insert into HTUS (TUSNO, TUSISMI, TBARKOD) values (:k, :c, :b) matching (TUSNO)"_s,
             {{u"k"_s, key}, {u"c"_s, caption.left(kCaptionWidth)}, {u"b"_s, barcode.left(kBarcodeWidth)}});
}

void QuickKeyRows::setPicture(int key, const QString& path)
{
    fb::exec(conn_, u"update or insert into HTUS (TUSNO, VERIYOLU) values (:k, :p) matching (TUSNO)"_s,
             {{u"k"_s, key}, {u"p"_s, path}});
}

} // namespace books
