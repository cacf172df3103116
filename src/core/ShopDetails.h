#pragma once
// The shop's own details as the printed receipts and the Z report show them
// at their head: the TBL_TABLO1 row (the lowest KODU) that "Kendi Firma
// Bilgilerinizi Girin" keeps. Texts are trimmed; a shop that has filled in
// nothing has an empty head, and its printouts look as they did without one.
//
//     const core::ShopDetails shop = core::ShopDetails::read(connection);
//     bold(shop.name);
//     for (const QString& line : shop.detailLines(true)) ...

#include <QString>
#include <QStringList>

namespace fb {
class Connection;
}

namespace core {

struct ShopDetails {
    QString name;      // ADI
    QString address;   // ADRES
    QString city;      // SEHIR
    QString phone;     // TEL1
    QString taxOffice; // VDAIRE
    QString taxNumber; // VNUMARA

    // The row as it stands (inside a unit: as the unit sees it); empty when
    // the table has none.
    static ShopDetails read(fb::Connection& connection);

    // The tax line: "KONAK V.D. 4830215966"; "KONAK V.D." or "V.No: 4830215966"
    // with one of them; empty without both.
    QString taxLine() const;
    // The address with the city after it ("Anafartalar Cad. No:118 İZMİR"),
    // either alone when the other is empty.
    QString fullAddress() const;
    // The lines under the name, the empty ones left out: the address (with
    // the city), with `withPhone` the phone ("Tel: ..."), the tax line.
    QStringList detailLines(bool withPhone) const;
    bool isEmpty() const { return name.isEmpty() && detailLines(true).isEmpty(); }
};

} // namespace core
