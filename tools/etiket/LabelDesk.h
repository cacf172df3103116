#pragma once
// The label window's desk: the list of labels to print (a product and how
// many of its label each), filled by scanning or typing barcodes, by group,
// by a name search, with the products whose price changed since their last
// label, or with every product; the layout the labels go on; and the labels
// printed, written as PDF, each recorded. Plain QtCore: it asks the user
// through ui::Prompter only; the window draws from its state.
//
//     LabelDesk desk(connection, prompter, home);
//     desk.scan("8690526100017");    // the list grows, or that row's count does
//     desk.setCount(0, 5);
//     desk.writePdf("/tmp/e.pdf");   // written and recorded as printed

#include "Catalog.h"
#include "LabelSheet.h"
#include "Sheets.h"

#include <QList>
#include <QMarginsF>
#include <functional>
#include <QObject>
#include <QString>
#include <QStringList>

namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace etiket {

class LabelDesk : public QObject {
    Q_OBJECT
public:
    struct Row {
        Product product;
        int count = 1;
    };

    // The highest count of one product's labels in the list.
    static constexpr int kMaxCount = 999;
    // Messages the window and the tests know by text.
    static const QString kTitle;

    LabelDesk(fb::Connection& connection, ui::Prompter& prompter, const QString& home, QObject* parent = nullptr);

    // Reads the shop's name and the groups.
    void open();

    const QList<Row>& rows() const { return rows_; }
    int labelCount() const;
    const QStringList& groups() const { return groups_; }
    const QString& shopName() const { return shop_; }

    // A barcode as the scanner types it (Enter): its product joins the list
    // with one label, or, when it is there already, gets one label more. A
    // barcode no product has is said, and false returned.
    bool scan(const QString& barcode);
    // Products added at the end with one label each, unless already listed;
    // the count added is returned (and said when none).
    int addGroup(const QString& group);
    int addChanged();
    int addAll();
    void add(const Product& product);
    // The name search's findings (capitals, Turkish rules), in name order.
    QList<Product> search(const QString& text);

    // A row's count, 1 to kMaxCount (other values are refused, with a message).
    bool setCount(int row, int count);
    void remove(int row);
    void clear();

    // A row's package as typed ("850 G", "1,5 KG", "30 ADET"), kept with the
    // product; empty: from its name again. A text that is no package is refused with a message.
    bool setPackage(int row, const QString& text);
    void setDomestic(int row, bool on);

    // The layout: its name (Sheet::names()), its margins and gaps (A4 only, remembered).
    const Sheet& sheet() const { return sheet_; }
    void setSheet(const QString& name);
    bool setSpacing(const QMarginsF& margins, double gapX, double gapY);

    // The listed products read again (their prices as they are now), before
    // the labels are drawn; false (said) when the database cannot be read.
    bool refresh();
    // The labels of the list on the layout, for the preview, the printer and PDF.
    LabelSheet labels() const;
    // Writes them as PDF and records them as printed; false (said) when it cannot.
    bool writePdf(const QString& path);
    // Records the list as printed now (after the printer took it).
    bool recordPrinted();

Q_SIGNALS:
    void changed();

private:
    int addMany(const QList<Product>& products, const QString& none);
    bool guarded(const std::function<void()>& action);

    fb::Connection& c_;
    ui::Prompter& prompter_;
    Catalog catalog_;
    SheetMemory memory_;
    Sheet sheet_;
    QList<Row> rows_;
    QStringList groups_;
    QString shop_;
};

} // namespace etiket
