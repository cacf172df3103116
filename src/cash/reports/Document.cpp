/*
 * Hands a Document's layout, data and title to the report renderer, for the screen or for a PDF,
 * and copies a dataset's current row into a record keyed by column name. The two preview functions
 * share one path. The shop's details go through the same copying step, from a dataset opened and
 * closed within the call.
 */
#include "cash/reports/Document.h"

#include "core/Dataset.h"

namespace cash::reports {

void preview(const Document& document, QWidget* parent)
{
    ui::report::preview(document.layout, document.data, parent, document.title);
}

void previewByPage(const Document& document, QWidget* parent)
{
    preview(document, parent);
}

bool writePdf(const Document& document, const QString& path)
{
    return ui::report::writePdf(document.layout, document.data, path, document.title);
}

QVariantHash recordOf(core::Dataset& dataset)
{
    QVariantHash record;
    if (!dataset.isOpen() || dataset.position() < 0)
        return record;
    // The values as the renderer reads a dataset's rows.
    const auto rows = ui::report::rowsOf(dataset, false);
    for (int c = 0; c < dataset.columnCount(); ++c) {
        const QString& name = dataset.column(c).name;
        record.insert(name, rows->value(dataset.position(), name));
    }
    return record;
}

QVariantHash shopDetails(fb::Connection& connection)
{
    core::Dataset shop(connection, core::Dataset::forTable(record::Shop, QStringLiteral("select * from TBL_TABLO1 order by KODU")));
    shop.open();
    // Copied before the close, because recordOf gives an empty record for a closed dataset.
    const QVariantHash details = recordOf(shop);
    shop.close();
    return details;
}

} // namespace cash::reports
