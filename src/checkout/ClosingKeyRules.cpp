/*
 * Turns a function key's number into what a desk needs to close a receipt. A desk first looks up
 * the key's row in a fixed table, asks the row's question if it has one, and only then maps the
 * key to a closing kind. The change message is a separate helper that the desks call for a cash
 * closing.
 */
#include "checkout/ClosingKeyRules.h"

#include "core/Numbers.h"
#include "ui/Prompter.h"

namespace checkout {

namespace {

const QString kSatis = QStringLiteral("satis");
const QString kGiris = QStringLiteral("giris");

} // namespace

const ClosingKeyRule* closingKeyRule(int key)
{
    // Built on the first call and kept for the run, so the returned pointers stay valid and
    // callers never free them.
    static const ClosingKeyRule rules[] = {
        {3, kSatis, QStringLiteral("Yeni FiS Acılacak, Eminmisiniz"), QStringLiteral("Müşteriden İade ")},
        {4, kSatis, QStringLiteral("Yeni Fis Acılacak, Eminmisiniz"), QStringLiteral("İade")},
        {5, kSatis, QStringLiteral("Yeni Fis Acılacak, Eminmisiniz"), QStringLiteral("Kendi Tüketimim")},
        {6, kSatis, QString(), QString()},
        {7, kSatis, QStringLiteral("Yeni Fiş Acılacak, Eminmisiniz"), QStringLiteral("Kredi Karti ile Satis")},
        {8, kSatis, QString(), QString()},
        {9, kGiris, QStringLiteral("Yeni Fis Acilacak Eminmisiniz"), QStringLiteral("stok mal girisi")},
        {10, kGiris, QStringLiteral("Yeni FiS Acılacak, Eminmisiniz"), QStringLiteral("mal alıs")},
        {11, kSatis, QStringLiteral("Yeni Fis Acilacak Eminmisiniz"), QStringLiteral("Karisik tahsilat")},
    };
    for (const ClosingKeyRule& r : rules)
        if (r.key == key)
            return &r;
    return nullptr;
}

// The closing each key stands for.
ClosingKind closingKindOf(int key)
{
    switch (key) {
    case 8: return ClosingKind::Cash;
    case 7: return ClosingKind::Card;
    case 11: return ClosingKind::Mixed;
    case 4: return ClosingKind::Return;
    case 5: return ClosingKind::OwnUse;
    default: return ClosingKind::StockEntry; // 9
    }
}

QString showChange(ui::Prompter& prompter, const QString& tendered, double total)
{
    const core::Numbers& num = core::Numbers::instance();
    double change = num.read(tendered) - total;
    // Written as a negation so that NaN becomes 0 too. 20 tendered on 12.50 leaves 7.50; 10 on
    // 12.50 gives -2.50 and is set to 0.
    if (!(change > 0))
        change = 0;
    const QString amount = num.format(change, QStringLiteral("0.00"));
    prompter.message(QStringLiteral("Para Ustu  ") + amount + QStringLiteral("  TL Dir"));
    return amount;
}

} // namespace checkout
