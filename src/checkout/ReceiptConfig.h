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

    // --- line entry
    bool beepOnEnter = false;            // every Enter sounds the system beep
    bool shortScaleBarcodeRefused = true; // a scale label under 8 characters: refused (else its missing digits weigh 0)
    QString fixedScaleDecimals;          // non-empty: the weight digits are read with this, not the screen's setting
    // "27": a weighed line priced as a typed weight is (price level "2" only
    // when set, no carcass) instead of as "28".
    bool plainWeight27 = false;
    // "25": the grams of a weighed product at STK_SATIS (no level, no
    // discount) instead of a piece count.
    bool weight25 = false;
    // KAYSE: the mode on weighed lines from a label and on the first weighed
    // line of a barcode, empty on every other line (else: the mode on piece lines).
    bool kindOnWeighedLines = false;
    // A repeat with the quantity field filled is refused (else the field adds to the line).
    bool repeatRefusesQuantity = false;
    QString notFoundWithLines;           // "barcode not found" while the receipt has lines
    QString notFoundEmpty;               // ... and on an empty receipt
    bool notFoundAlarm = true;           // the window turns red while the message is up

    // --- letter commands
    QString removeLastQuestion, removeLastTitle; // "S"
    QString cancelQuestion, cancelTitle;         // "Y"
    bool cashierOnCancel = true;                 // the "iptal" row carries the cashier
    bool emptyPriceIsZero = false;               // "T": an empty or unreadable price is refused as 0
    bool weighedSaleAtLevel = true;              // "F", "G": the price level chooses STKSATIS2

    // --- closings: SATIS.KIME by kind, and the own-use words (SAT_SEKLI, ISLEMSEK)
    QString cashTo, cardTo, returnTo, ownUseTo, ownUseManner;
    bool cashierOnPayOuts = true;        // return and own-use SATIS rows carry the cashier

    // GECICI, "ak", both modes, discount reset after every stored line.
    static ReceiptConfig mainScreen();
    // GCR, "as", always "satis", discount kept, no scale or cash register.
    static ReceiptConfig fastSale();
};

} // namespace checkout
