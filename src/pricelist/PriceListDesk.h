#pragma once
// "Fiyat Listesi Aktar": a supplier's price list (.xlsx, or .csv in UTF-8
// or Windows-1254) brought into the products. The file is chosen, the
// supplier named (its kept column mapping is used; without one the Turkish
// headers are recognised), each field's column can be chosen and the
// mapping kept for the supplier; the preview shows the new products, the
// changed prices, the rows that stay as they are and the rows in error with
// their row number and why; "Uygula" applies it all in one unit of work
// (pricelist::apply), after a question.
//
// It reads and writes the shop's database: the sales screen's connection
// while that is attached, else one of the desk's own to the data path the
// window was opened on (the default database when none was given). Needs the
// stock right (STOKGIRISI).

#include "pricelist/PriceList.h"
#include "session/Context.h"

#include <QObject>
#include <memory>

namespace pricelist {

class PriceListDesk : public QObject {
    Q_OBJECT
public:
    explicit PriceListDesk(const session::Context& context, QObject* parent = nullptr);
    ~PriceListDesk() override;

    // --- state
    bool allowed() const;
    const QString& file() const { return file_; }
    const QString& supplier() const { return supplier_; }
    const Table& table() const { return table_; }
    // The header row's texts (the columns to choose from).
    const QStringList& headers() const { return headers_; }
    const Mapping& mapping() const { return mapping_; }
    // Whether the mapping is the supplier's kept one.
    bool mappingKept() const { return kept_; }
    const Preview& shown() const { return preview_; }
    // The suppliers of FIRMA, by name.
    QStringList suppliers();

    // --- commands
    bool start();                                // the window opens: refused without the right
    void open(const QString& dataPath) { dataPath_ = dataPath; }
    void chooseFile();                           // "Dosya Seç": the file dialog
    bool load(const QString& path);              // reads the file, recognises or maps its columns, previews
    void setSupplier(const QString& supplier);   // its kept mapping, when there is one, and the preview again
    void setColumn(Field field, const QString& header); // empty: the field is not read
    void keepMapping();                          // "Eşleşmeyi Kaydet" for the supplier
    void refreshPreview();                       // "Önizle"
    bool applyList();                            // "Uygula": asks, then applies; true when applied

Q_SIGNALS:
    void changed();

private:
    fb::Connection& connection();
    void mapColumns();

    fb::Connection& sales_;
    core::Settings& settings_;
    session::LoggedInUser user_;
    ui::Prompter& prompter_;
    std::unique_ptr<fb::Connection> own_;
    QString dataPath_;

    QString file_;
    QString supplier_;
    Table table_;
    QStringList headers_;
    Mapping mapping_;
    bool kept_ = false;
    Preview preview_;
};

} // namespace pricelist
