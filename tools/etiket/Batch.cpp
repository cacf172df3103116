/*
 * Gathers the products a script asked for, writes their labels to one PDF and then records them as
 * printed. Catalog supplies the products and LabelSheet lays them out; the same chosen list feeds
 * both the sheet and recordPrinted, so the recorded prices are those on the labels. The result
 * starts as Failed, so an early return needs only a message. The PDF has to be complete before
 * anything is recorded.
 */
#include "Batch.h"

#include "Catalog.h"
#include "LabelSheet.h"

#include "core/Numbers.h"
#include "core/fb/Error.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace etiket {

BatchResult runBatch(fb::Connection& connection, const Sheet& sheet, const BatchOptions& options)
{
    BatchResult result;
    bool wrote = false;
    try {
        Catalog catalog(connection);
        QList<Printed> chosen;
        using Choice = BatchOptions::Choice;
        switch (options.choice) {
        case Choice::Barcodes: {
            // Unknown barcodes are collected over the whole list, so that one message names them
            // all.
            QStringList missing;
            for (const QString& barcode : options.barcodes) {
                if (const auto p = catalog.byBarcode(barcode)) {
                    // A repeated product raises the count of its first entry, compared by id and
                    // not by the text typed: A, B, A gives A twice, then B once.
                    auto same = std::find_if(chosen.begin(), chosen.end(),
                                             [&](const Printed& x) { return x.product.id == p->id; });
                    if (same != chosen.end())
                        ++same->count;
                    else
                        chosen << Printed{*p, 1};
                } else {
                    missing << barcode.trimmed();
                }
            }
            if (!missing.isEmpty()) {
                result.message = QStringLiteral("Bu barkodlarla kayıtlı ürün yok: %1. Etiket yazılmadı.")
                                     .arg(missing.join(QStringLiteral(", ")));
                return result;
            }
            break;
        }
        case Choice::Changed:
            for (const Product& p : catalog.changedSinceLabel())
                chosen << Printed{p, 1};
            break;
        case Choice::Group:
            // An unknown name ends as Failed, while a known group without products goes on to
            // NothingToPrint, so a script can tell a typing error from an empty group.
            if (!catalog.groups().contains(options.group)) {
                result.message = QStringLiteral("\"%1\" adında bir stok grubu yok. Etiket yazılmadı.").arg(options.group);
                return result;
            }
            for (const Product& p : catalog.byGroup(options.group))
                chosen << Printed{p, 1};
            break;
        case Choice::All:
            for (const Product& p : catalog.all())
                chosen << Printed{p, 1};
            break;
        }
        if (chosen.isEmpty()) {
            result.status = BatchResult::Status::NothingToPrint;
            result.message = options.choice == Choice::Changed
                                 ? QStringLiteral("Son etiketinden bu yana fiyatı değişen ürün yok. Etiket yazılmadı.")
                                 : QStringLiteral("Seçilen ürün yok. Etiket yazılmadı.");
            return result;
        }
        const QString shop = catalog.shopName();
        LabelSheet labels(sheet);
        for (const Printed& p : chosen)
            labels.add(Label::of(p.product, shop, core::Numbers::instance()), p.count);
        if (!labels.writePdf(options.pdf)) {
            result.message = QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(options.pdf));
            return result;
        }
        // Set between writing and recording: a database error before this point leaves a file
        // already at that path alone, and one after it removes the new PDF.
        wrote = true;
        catalog.recordPrinted(chosen, options.user);
        result.status = BatchResult::Status::Written;
        result.labels = labels.labelCount();
        result.pages = labels.pageCount();
        // The path is put in last, so a "%1" inside a file name is not taken for a placeholder.
        result.message = QStringLiteral("%1 etiket, %2 sayfa yazıldı: %3")
                             .arg(result.labels)
                             .arg(result.pages)
                             .arg(QDir::toNativeSeparators(options.pdf));
    } catch (const fb::Error& e) {
        // Labels that could not be recorded are not left for a script to print.
        if (wrote)
            QFile::remove(options.pdf);
        result.status = BatchResult::Status::Failed;
        result.message = QStringLiteral("Veritabanı işlemi yapılamadı, etiket yazılmadı:\n") + e.message();
    }
    return result;
}

} // namespace etiket
