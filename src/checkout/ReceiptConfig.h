#pragma once
// What tells the two sales screens' line entry apart. The main screen keeps its
// open receipt in GECICI and owns the keyboard while its marker reads "ak"; the
// fast-sale screen keeps a parked receipt in GCR under the marker "as", always
// sells, keeps the shared discount after a line and has no serial ports.
// One LineEngine serves both, configured by one of these.

#include <QString>

namespace checkout {

struct ReceiptConfig {
    QString table;          // open-receipt lines: "GECICI" or "GCR"
    QString generator;      // key generator of that table
    QString select;         // how the screen reads its lines: its own till's (:till)
    QString gateMarker;     // line entry, "*" and the function keys act only while the marker reads this
    QString fixedMode;      // non-empty: the screen always works in this mode ("satis")
    bool resetDiscountAfterStore = true; // the after-store step sets the discount back to 0
    bool scaleAndRegister = true;        // the screen reads the serial scale and forwards to the cash register

    // GECICI, "ak", both modes, discount reset after every stored line.
    static ReceiptConfig mainScreen();
    // GCR, "as", always "satis", discount kept, no scale or cash register.
    static ReceiptConfig fastSale();
};

} // namespace checkout
