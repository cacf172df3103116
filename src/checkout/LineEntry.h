#pragma once
// Line entry by barcode, the rules of one Enter in the barcode field: a
// scale label (a weight, or a piece count), an ordinary barcode, the current
// line's barcode again (a repeat), a weighed product's grams typed or read
// from the serial scale, a product not found, and the quantities and weights
// no line can have. Each line is stored through the LineStore; the fields the
// cashier sees (barcode, quantity, product panel) are the engine's.

#include "checkout/LineWrite.h"
#include "checkout/Pricing.h"
#include "checkout/Product.h"
#include "checkout/ScaleBarcode.h"

#include <QString>
#include <optional>
#include <utility>

namespace serial {
class ScaleRegister;
}

namespace checkout {

class ErrorSound;
class LineEngine;
class LineStore;

class LineEntry {
public:
    LineEntry(LineEngine& engine, LineStore& store);

    // The serial ports and the error sound (not owned; default: closed, silent).
    void setDevices(serial::ScaleRegister& devices) { devices_ = &devices; }
    void setErrorSound(ErrorSound& sound, const QString& wavPath);
    bool registerOpen() const;
    serial::ScaleRegister& devices() const { return *devices_; }
    ErrorSound& sound() const { return *sound_; }

    // Enter on the entry: a label of a weight or a piece count, or an ordinary barcode.
    void scaleWeight(const QString& entry);
    void scalePiece(const QString& entry);
    void ordinary(const QString& entry);

    // A product lookup that says a database error instead of throwing.
    bool lookup(const QString& code, std::optional<Product>& out);
    // The quantity of the next piece line: the quantity field as a number, 1 when empty.
    double pieceQuantity() const;
    PriceRules rules() const;
    bool selling() const;

    // A line stored through the store with the engine's after-store step.
    bool store(const LineWrite& w, bool replaceCurrent, double* stockAfter = nullptr);

    // The message; the barcode field cleared with the keyboard.
    void say(const QString& text);
    void clearAndFocus();
    // A line that is not stored for what was typed or scanned: the message,
    // and the quantity typed for it goes with it (it would multiply the next
    // good scan otherwise). A line that could not be stored (another till held
    // a row, the server went) keeps the quantity for the next try instead.
    void refuse(const QString& text);

private:
    void notFound();
    // Grams of an ordinary weighed product: typed, or from the scale's
    // display. Nothing when no line is stored (0 typed, no reading yet, or a
    // weight refused here with its message).
    std::optional<double> weight();
    void forwardWeighed(const QString& entry, double grams);
    // A weighed line of the product by its barcode; repeated: the barcode of the current line again.
    void storeWeighedByEntry(const Product& p, const QString& entry, bool repeated = false);
    // The opening that weight and piece labels share: the code and value read,
    // the product looked up. Nothing when the entry is done with (its message
    // said, or handed to ordinary entry as no product has the code).
    std::optional<std::pair<ScaleBarcode, Product>> scaleProduct(const QString& entry);
    // The line of a weight label ("25" only on a screen that reads it as grams).
    LineWrite weightLabelLine(const QString& head, const Product& p, const ScaleBarcode& scale) const;
    void repeat();

    LineEngine& engine_;
    LineStore& store_;
    serial::ScaleRegister* devices_;
    ErrorSound* sound_;
    QString wavPath_;
};

} // namespace checkout
