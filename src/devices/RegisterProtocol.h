#pragma once
// What line entry sends to the cash register on its serial port: every entry
// as it was scanned, and the weighed goods of a 5-digit product code as a
// weight barcode of the register's own. Pure texts; the port sends them.

#include <QString>

namespace serial {

// An entry is forwarded as scanned unless it is a 5-digit product code (a
// weighed product: its weight line follows, registerWeightLine()).
bool forwardedAsScanned(const QString& entry);
// The entry and a carriage return.
QString registerLine(const QString& entry);
// "27", the 5-digit code, the grams in 5 digits, "0", a carriage return.
QString registerWeightLine(const QString& code, double grams);

} // namespace serial
