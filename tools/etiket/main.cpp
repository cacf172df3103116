// rozezo-etiket: the shop's shelf labels. Started from the main menu ("RAF
// ETİKETİ") or the sales screen ("Raf etiketi") it opens its window on the
// database of rozezo.ini; with --pdf it writes the labels a script chose as
// a PDF file and ends, without a window.
//
// Exit codes: 0 labels written (or the window closed), 1 failed, 2 wrong
// use, 3 nothing to print (e.g. no price changed since the last labels).

#include "Batch.h"
#include "LabelDesk.h"
#include "LabelWindow.h"
#include "Sheets.h"

#include "core/Numbers.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/screens/Look.h"
#include "ui/screens/QtDialogs.h"
#include "ui/screens/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <optional>

namespace {

const QString kProgram = QStringLiteral("rozezo-etiket");

QString helpText()
{
    QString layouts;
    for (const QString& name : etiket::Sheet::names())
        layouts += QStringLiteral("                      %1  %2\n").arg(name, -11).arg(etiket::Sheet::preset(name).caption);
    return QStringLiteral(
               "Kullanım: rozezo-etiket [--home KLASÖR] [--db YOL]\n"
               "          rozezo-etiket [--home KLASÖR] [--db YOL] --pdf DOSYA [--layout DÜZEN]\n"
               "                        [--barcodes B1,B2,... | --changed | --group AD | --all]\n"
               "\n"
               "Rozezo raf etiketi programı. Seçeneksiz açıldığında pencereyle çalışır: barkod\n"
               "okutarak, gruba, ada göre ya da fiyatı değişen ürünleri seçerek etiket basılır.\n"
               "--pdf ile pencere açmaz: seçilen ürünlerin etiketlerini PDF dosyasına yazar,\n"
               "basılan etiketleri kaydeder ve çıkar.\n"
               "\n"
               "Seçenekler:\n"
               "  --home KLASÖR      Ana klasör (varsayılan $ROZEZO_HOME, yoksa ~/Rozezo);\n"
               "                     rozezo.ini veritabanını, kullanıcısını ve parolasını söyler.\n"
               "  --db YOL           Başka bir veritabanı: dosya yolu ya da sunucu/port:yol.\n"
               "  --pdf DOSYA        Etiketleri bu PDF dosyasına yazar.\n"
               "  --layout DÜZEN     Sayfa düzeni (varsayılan: son seçilen, yoksa a4-3x8):\n"
               "%1"
               "  --barcodes LİSTE   Virgülle ayrılmış barkodlar; iki kez yazılan barkoddan iki etiket.\n"
               "  --changed          Son etiketinden bu yana fiyatı değişen ürünler.\n"
               "  --group AD         Bir stok grubunun ürünleri.\n"
               "  --all              Bütün ürünler (hiçbiri verilmezse bu).\n"
               "  -h, --help         Bu yardımı gösterir.\n"
               "\n"
               "Çıkış kodları: 0 etiketler yazıldı, 1 hata, 2 yanlış kullanım, 3 basılacak etiket yok.\n")
        .arg(layouts);
}

struct Arguments {
    QString home, db, pdf, layout, group;
    QStringList barcodes;
    bool changed = false, all = false, help = false;
    QString error;
};

Arguments parse(const QStringList& args)
{
    Arguments a;
    for (qsizetype i = 0; i < args.size() && a.error.isEmpty(); ++i) {
        QString name = args[i];
        QString value;
        bool inlineValue = false;
        if (name.startsWith(u"--") && name.contains(u'=')) {
            value = name.mid(name.indexOf(u'=') + 1);
            name = name.left(name.indexOf(u'='));
            inlineValue = true;
        }
        auto take = [&](QString& into) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    a.error = QStringLiteral("%1 seçeneğinin değeri eksik.").arg(name);
                    return;
                }
                value = args[++i];
            }
            if (value.trimmed().isEmpty())
                a.error = QStringLiteral("%1 seçeneğinin değeri boş.").arg(name);
            into = value;
        };
        if (name == u"-h" || name == u"--help") {
            a.help = true;
        } else if (name == u"--home") {
            take(a.home);
        } else if (name == u"--db") {
            take(a.db);
        } else if (name == u"--pdf") {
            take(a.pdf);
        } else if (name == u"--layout") {
            take(a.layout);
        } else if (name == u"--group") {
            take(a.group);
        } else if (name == u"--barcodes") {
            QString list;
            take(list);
            for (const QString& b : list.split(u',', Qt::SkipEmptyParts))
                if (!b.trimmed().isEmpty())
                    a.barcodes << b.trimmed();
            if (a.error.isEmpty() && a.barcodes.isEmpty())
                a.error = QStringLiteral("--barcodes seçeneğinde barkod yok.");
        } else if (name == u"--changed" && !inlineValue) {
            a.changed = true;
        } else if (name == u"--all" && !inlineValue) {
            a.all = true;
        } else {
            a.error = QStringLiteral("Bilinmeyen seçenek: %1").arg(args[i]);
        }
    }
    if (!a.error.isEmpty())
        return a;
    const int choices = int(!a.barcodes.isEmpty()) + int(a.changed) + int(!a.group.isEmpty()) + int(a.all);
    if (choices > 1)
        a.error = QStringLiteral("--barcodes, --changed, --group ve --all seçeneklerinden yalnız biri verilebilir.");
    else if (a.pdf.isEmpty() && (choices > 0 || !a.layout.isEmpty()))
        a.error = QStringLiteral("Ürün ve düzen seçimi --pdf ile birlikte verilir.");
    else if (!a.layout.isEmpty() && !etiket::Sheet::preset(a.layout).isValid())
        a.error = QStringLiteral("Bilinmeyen sayfa düzeni: %1 (olanlar: %2)")
                      .arg(a.layout, etiket::Sheet::names().join(QStringLiteral(", ")));
    return a;
}

// Attaches, giving the program that started this one (and let go of a local
// file just before it ended) up to ten seconds to end. Returns the failure's text.
std::optional<QString> attach(fb::Connection& c, const fb::ConnectParams& params)
{
    const bool local = !fb::isServerPath(params.path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            c.attach(params);
            return std::nullopt;
        } catch (const fb::Error& e) {
            if (local && QFileInfo::exists(params.path) && waited.elapsed() < 10'000) {
                QThread::msleep(250);
                continue;
            }
            if (local && !QFileInfo::exists(params.path))
                return QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(params.path));
            return QStringLiteral("Veritabanı açılamadı: %1\n%2").arg(params.path, e.message());
        }
    }
}

int failWith(const QString& message, int code)
{
    QTextStream(stderr) << kProgram << ": " << message << "\n";
    return code;
}

} // namespace

int main(int argc, char* argv[])
{
    bool batch = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        batch = batch || a == "--pdf" || a.startsWith("--pdf=") || a == "--help" || a == "-h";
    }
    // Written without a window: a script or cron needs no display.
    if (batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QGuiApplication> app;
    if (batch)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(kProgram);

    const Arguments args = parse(QCoreApplication::arguments().mid(1));
    if (args.help) {
        QTextStream(stdout) << helpText();
        return 0;
    }
    if (!args.error.isEmpty()) {
        QTextStream(stderr) << kProgram << ": " << args.error << "\n\n" << helpText();
        return 2;
    }

    const QStringList homeArgs = args.home.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--home"), args.home};
    core::Settings settings(core::Settings::resolveHome(homeArgs));
    settings.prepareEmbeddedEngine();
    core::Numbers::setLocale(settings.locale());
    const fb::ConnectParams params = settings.connectParams(args.db);

    fb::Connection connection;
    if (const auto failed = attach(connection, params)) {
        if (batch)
            return failWith(*failed, 1);
        ui::applyLook(*qApp);
        ui::QtPrompter(nullptr).message(QString(*failed).replace(u'\n', u'\r'), etiket::LabelDesk::kTitle,
                                        ui::Icon::Error);
        return 1;
    }
    try {
        core::upgradeSchema(connection, settings.till()); // the label tables and the price history of an older database
    } catch (const fb::Error& e) {
        const QString message = QStringLiteral("Veritabanı etiket programı için hazırlanamadı:\n") + e.message();
        if (batch)
            return failWith(message, 1);
        ui::QtPrompter(nullptr).message(QString(message).replace(u'\n', u'\r'), etiket::LabelDesk::kTitle,
                                        ui::Icon::Error);
        return 1;
    }

    if (batch) {
        etiket::BatchOptions options;
        options.pdf = args.pdf;
        options.user = etiket::Catalog::currentUser();
        if (!args.barcodes.isEmpty()) {
            options.choice = etiket::BatchOptions::Choice::Barcodes;
            options.barcodes = args.barcodes;
        } else if (args.changed) {
            options.choice = etiket::BatchOptions::Choice::Changed;
        } else if (!args.group.isEmpty()) {
            options.choice = etiket::BatchOptions::Choice::Group;
            options.group = args.group;
        }
        const etiket::SheetMemory memory(settings.home());
        const etiket::Sheet sheet = memory.sheet(args.layout.isEmpty() ? memory.lastName() : args.layout);
        const etiket::BatchResult result = etiket::runBatch(connection, sheet, options);
        using Status = etiket::BatchResult::Status;
        if (result.status == Status::Written) {
            QTextStream(stdout) << result.message << "\n";
            return 0;
        }
        return failWith(result.message, result.status == Status::NothingToPrint ? 3 : 1);
    }

    ui::applyLook(*qApp);
    ui::setUpQtDialogs(*qApp, settings.locale()); // the print and file dialogs in Turkish
    ui::QtPrompter prompter(nullptr);
    etiket::LabelDesk desk(connection, prompter, settings.home());
    desk.open();
    etiket::LabelWindow window(desk, settings.home());
    window.show();
    return app->exec();
}
