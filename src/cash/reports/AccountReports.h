#pragma once
// The account printouts: the collection slip of a customer's payment, and the
// customer and supplier account statements over the movements their screens
// list. Money as "0.00".

#include "cash/reports/Document.h"

namespace cash::reports {

ui::report::Layout collectionSlipLayout();    // records CARIDETAY, CARILER, TBL_TABLO1
ui::report::Layout customerStatementLayout(); // rows of CARIDETAY, record CARILER
ui::report::Layout supplierStatementLayout(); // rows of FCARIDETAY, record FIRMA

// "tahsilat fişi yazdırılsınmı" answered Yes: the CARIDETAY row just written,
// the customer's CARILER row and the shop's details (shopDetails()).
Document collectionSlip(const QVariantHash& movement, const QVariantHash& customer, const QVariantHash& shop);
void previewCollectionSlip(const QVariantHash& movement, const QVariantHash& customer, const QVariantHash& shop,
                           QWidget* parent);

// "Yazdır" and "&Mal Alısları raporunu hazırla" of the customer accounts: the
// customer's movements as listed, and the customer's row.
Document customerStatement(core::Dataset& movements, const QVariantHash& customer);
void previewCustomerStatement(core::Dataset& movements, const QVariantHash& customer, QWidget* parent);

// "&Rapor Al" of the supplier accounts: the supplier's movements as listed,
// and the supplier's row.
Document supplierStatement(core::Dataset& movements, const QVariantHash& supplier);
void previewSupplierStatement(core::Dataset& movements, const QVariantHash& supplier, QWidget* parent);

} // namespace cash::reports
