// rozezo-aktar: a supplier's price list (.xlsx or .csv) set against the
// shop's products from the command line, for scripts: the preview, or the
// list applied in one unit of work, printed as one JSON object.

#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "pricelist/PriceList.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

namespace {

const QString kProgram = QStringLiteral("rozezo-aktar");

QString helpText()
{
    return QStringLiteral(
        "Kullanım: rozezo-aktar [--home KLASÖR] --db YOL DOSYA [--supplier AD] [--preview | --apply]\n"
        "                       [--column ALAN=BAŞLIK ...] [--save-mapping]\n"
        "\n"
        "Tedarikçinin fiyat listesini (DOSYA: .xlsx, ya da UTF-8 veya Windows-1254 .csv) ürünlerle\n"
        "karşılaştırır. Sonuç JSON olarak yazılır: yeni ürünler (new), fiyatı değişenler (changed),\n"
        "aynı kalanlar (unchanged) ve hatalı satırlar (errors, satır numarası ve nedeniyle).\n"
        "\n"
        "  --db YOL           Veritabanı: bir dosya ya da sunucu:yol (varsayılan rozezo.ini'deki).\n"
        "  --home KLASÖR      Ana klasör (varsayılan $ROZEZO_HOME, yoksa ~/Rozezo): veritabanı\n"
        "                     kullanıcısı ve şifresi oradaki rozezo.ini'den okunur.\n"
        "  --supplier AD      Tedarikçi: kayıtlı sütun eşleşmesi kullanılır. Eşleşme yoksa\n"
        "                     \"Barkod\", \"Ürün Adı\", \"Alış Fiyatı\", \"Satış Fiyatı\", \"KDV\",\n"
        "                     \"Grup\", \"Birim\" başlıkları tanınır (büyük küçük harf fark etmez).\n"
        "  --column ALAN=BAŞLIK  Bir alanın sütunu, başlığıyla. ALAN: BARKOD, AD, ALIS, SATIS, KDV,\n"
        "                     GRUP, BIRIM. Boş BAŞLIK o alanı okutmaz.\n"
        "  --save-mapping     Kullanılan eşleşmeyi tedarikçi için kaydeder (--supplier gerekir).\n"
        "  --preview          Yalnızca gösterir, hiçbir şey yazmaz (varsayılan).\n"
        "  --apply            Yeni ürünleri ekler, fiyatları değiştirir: hepsi tek işlemde; bir\n"
        "                     hata olursa hiçbiri. Hatalı satırlar atlanır.\n"
        "  -h, --help         Bu yardımı gösterir.\n"
        "\n"
        "Çıkış kodu: 0 dosya okundu (hatalı satırlar olsa da), 1 dosya ya da veritabanı okunamadı\n"
        "veya liste uygulanamadı, 2 yanlış kullanım.\n");
}

// Prints the reason on stderr and returns the code it was given, so that a caller can end main
// with "return fail(...)" while stdout stays free for the JSON. Each carriage return in the text
// becomes a line break, which keeps a multi-line message from overwriting itself on a terminal.
int fail(const QString& why, int code)
{
    QTextStream(stderr) << kProgram << ": " << QString(why).replace(u'\r', u'\n') << "\n";
    return code;
}

// Every price in the output goes through here, so a script reads amounts rounded by roundMoney and
// not the raw double.
QJsonValue money(double v)
{
    return core::Numbers::roundMoney(v);
}

QJsonObject pricesOf(const pricelist::Prices& p)
{
    QJsonObject o{{QStringLiteral("buy"), money(p.buyPrice)},
                  {QStringLiteral("sell"), money(p.sellPrice)},
                  {QStringLiteral("vat"), p.vat}};
    // Without a package the key is left out, not written as null or 0: a reader of the JSON has to
    // test whether it is there.
    if (p.package)
        o.insert(QStringLiteral("package"), double(*p.package));
    return o;
}

QJsonObject rowOf(const pricelist::ListRow& r)
{
    using Kind = pricelist::ListRow::Kind;
    // Indexed by the number of ListRow::Kind, so the order here must stay the order of that enum.
    // A kind added there without a word here would read past the end of the array.
    static const QString kinds[] = {QStringLiteral("new"), QStringLiteral("changed"), QStringLiteral("unchanged"),
                                    QStringLiteral("error")};
    QJsonObject o{{QStringLiteral("row"), r.line}, {QStringLiteral("kind"), kinds[int(r.kind)]},
                  {QStringLiteral("barcode"), r.barcode}};
    // An error row ends here with its row, kind, barcode and reason: it carries no name or prices,
    // which may not have been readable.
    if (r.kind == Kind::Error) {
        o.insert(QStringLiteral("why"), r.why);
        return o;
    }
    o.insert(QStringLiteral("name"), r.name);
    // A new product has no earlier prices, so it gets "new" alone; the other kinds carry "old" as
    // well, for comparison.
    if (r.kind == Kind::New) {
        o.insert(QStringLiteral("new"), pricesOf(r.after));
        if (!r.group.isEmpty())
            o.insert(QStringLiteral("group"), r.group);
    } else {
        o.insert(QStringLiteral("old"), pricesOf(r.before));
        o.insert(QStringLiteral("new"), pricesOf(r.after));
    }
    // An id of 0 stands for no product in the shop, and the key is then left out.
    if (r.productId)
        o.insert(QStringLiteral("product"), double(r.productId));
    if (!r.notes.isEmpty())
        o.insert(QStringLiteral("notes"), QJsonArray::fromStringList(r.notes));
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before arguments() is asked for; mid(1) then drops the program's own name.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(kProgram);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString home, db, file, supplier;
    bool applying = false, save = false;
    QList<QPair<QString, QString>> columns;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option given last, with nothing after it, matches none of the value branches and
        // falls to the final else: "--db" as the last word ends with code 2 and does not run with
        // an empty path.
        const bool hasValue = i + 1 < args.size();
        if (a == u"-h" || a == u"--help") {
            QTextStream(stdout) << helpText();
            return 0;
        } else if (a == u"--home" && hasValue) {
            home = args[++i];
        } else if (a == u"--db" && hasValue) {
            db = args[++i];
        } else if (a == u"--supplier" && hasValue) {
            supplier = args[++i];
        } else if (a == u"--column" && hasValue && args[i + 1].contains(u'=')) {
            const QString c = args[++i];
            columns << qMakePair(c.section(u'=', 0, 0).trimmed().toUpper(), c.section(u'=', 1).trimmed());
        } else if (a == u"--preview") {
            // Of --preview and --apply the one given last counts.
            applying = false;
        } else if (a == u"--apply") {
            applying = true;
        } else if (a == u"--save-mapping") {
            save = true;
        } else if (!a.startsWith(u"--") && file.isEmpty()) {
            file = a;
        } else {
            return fail(QStringLiteral("anlaşılmayan seçenek: %1\n\n%2").arg(a, helpText()), 2);
        }
    }
    // Both usage checks come before the settings, the list or the database are touched, so a wrong
    // command line has no effect.
    if (file.isEmpty())
        return fail(QStringLiteral("fiyat listesi dosyası verilmedi\n\n") + helpText(), 2);
    if (save && supplier.isEmpty())
        return fail(QStringLiteral("--save-mapping için --supplier gerekir"), 2);

    // An empty --home passes an empty list, which leaves the choice of the default folder to
    // resolveHome.
    core::Settings settings(core::Settings::resolveHome(home.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--home"), home}));
    settings.prepareEmbeddedEngine();
    core::Numbers::setLocale(settings.locale());

    // The list is read before the database is attached: a file that can't be read ends with code 1
    // without a connection being opened.
    const pricelist::Table table = pricelist::readTable(file);
    if (!table.ok())
        return fail(table.error, 1);

    fb::Connection connection;
    try {
        connection.attach(settings.connectParams(db));
        core::upgradeSchema(connection, settings.till()); // the mapping table and the price history of an older database
        pricelist::Mapping mapping = pricelist::Mappings(connection).load(supplier);
        // Reported as mapping_kept: true while the mapping in use is the one stored for the
        // supplier. A --column makes it false again, and --save-mapping makes it true once the
        // result is stored.
        bool kept = !mapping.isEmpty();
        // With nothing stored, the columns are recognised from the list's own header row. If no
        // header row is found the mapping stays empty, and only the --column options can fill it.
        if (mapping.isEmpty()) {
            if (const auto header = pricelist::headerRowOf(table))
                mapping = pricelist::recognise(pricelist::textsOf(table.rows[*header]));
        }
        // The options are laid over the stored or recognised mapping in the order given, so a
        // field named twice keeps its last header, and fields not named keep what they had.
        for (const auto& [field, header] : columns) {
            const auto f = std::find_if(pricelist::kFields.cbegin(), pricelist::kFields.cend(),
                                        [&](pricelist::Field x) { return pricelist::keyOf(x) == field; });
            if (f == pricelist::kFields.cend())
                return fail(QStringLiteral("bilinmeyen alan: %1 (BARKOD, AD, ALIS, SATIS, KDV, GRUP, BIRIM)").arg(field), 2);
            // "GRUP=" takes the field out of the mapping altogether, so that the column is not
            // read even where its header was recognised.
            if (header.isEmpty())
                mapping.remove(*f);
            else
                mapping.insert(*f, header);
            kept = false;
        }
        // Both calls return a Preview, so everything below is the same for either mode; p.applied
        // tells the script which one took place.
        const pricelist::Preview p = applying ? pricelist::apply(connection, table, mapping, core::Clock::now())
                                              : pricelist::preview(connection, table, mapping);
        if (!p.error.isEmpty())
            return fail(p.error, 1);
        // Reached only when the list gave no error, so a mapping that failed is not stored. What
        // is stored includes the --column changes, and this happens with --preview too.
        if (save) {
            pricelist::Mappings(connection).save(supplier, mapping);
            kept = true;
        }
        QJsonObject out{{QStringLiteral("file"), file},
                        {QStringLiteral("supplier"), supplier},
                        {QStringLiteral("encoding"), table.encoding},
                        {QStringLiteral("mapping_kept"), kept},
                        {QStringLiteral("applied"), p.applied},
                        {QStringLiteral("new"), p.newCount},
                        {QStringLiteral("changed"), p.changedCount},
                        {QStringLiteral("unchanged"), p.unchangedCount},
                        {QStringLiteral("errors"), p.errorCount}};
        QJsonObject columnsOut;
        // Written under the same keys that --column accepts, so a script can pass them back as
        // options.
        for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
            columnsOut.insert(pricelist::keyOf(it.key()), it.value());
        out.insert(QStringLiteral("columns"), columnsOut);
        QJsonArray rows;
        // Unchanged rows are only counted: a list of 500 products with 3 new prices gives 3
        // entries here and 497 under "unchanged".
        for (const pricelist::ListRow& r : p.rows)
            if (r.kind != pricelist::ListRow::Kind::Unchanged)
                rows << rowOf(r);
        out.insert(QStringLiteral("rows"), rows);
        // toJson gives UTF-8, and fputs passes the bytes on as they are, whatever the locale of
        // the terminal.
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
        connection.detach();
    } catch (const fb::Error& e) {
        return fail(applying ? QStringLiteral("liste uygulanamadı, hiçbir ürün değişmedi: ") + e.message() : e.message(), 1);
    }
    return 0;
}
