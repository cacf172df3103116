// rozezo-till: one till without a screen, for tests and benchmarks that run
// several tills as processes of their own.
//
//   rozezo-till --path DATAPATH --user NAME [--till NAME] [--home DIR]
//               [--log FILE] [SCRIPT]
//
// SCRIPT is a file of cashier input, one command per line (TillScript.h has
// the format); "-" or none reads it from standard input. The database
// password comes from ROZEZO_TILL_PASSWORD (not the command line), the
// database user from ROZEZO_TILL_DBUSER (SYSDBA when unset). The log goes to
// FILE (appended) or standard output.

#include "TillScript.h"

#include "core/Numbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

const char* const kHelp =
    "Kullanım: rozezo-till --path VERİYOLU --user KULLANICI [--till KASA] [--home KLASÖR] [--log DOSYA] [BETİK]\n"
    "Ekransız bir kasa: KULLANICI olarak girer, satış ekranının masasını VERİYOLU üzerinde (dosya ya da\n"
    "sunucu/port:yol) açar ve BETİK'teki kasiyer girişlerini oynatır (dosya; '-' ya da hiçbiri: standart girdi).\n"
    "  --path VERİYOLU   veritabanı\n"
    "  --user KULLANICI  SIFRE tablosundaki kullanıcı (satırı yoksa bütün yetkiler)\n"
    "  --till KASA       bu kasanın adı (açık fişin satırları onu taşır)\n"
    "  --home KLASÖR     programın ana klasörü\n"
    "  --log DOSYA       olaylar bu dosyaya eklenir (verilmezse standart çıktı)\n"
    "  -h, --help        bu yardım\n"
    "Veritabanı şifresi ROZEZO_TILL_PASSWORD, kullanıcısı ROZEZO_TILL_DBUSER (SYSDBA) ortam değişkeninden.\n"
    "Betiğin komutları: tools/till/TillScript.h ve README (\"A till without a screen\").\n"
    "Çıkış kodları: 0 betik bitti, 2 masa açılmadı, 3 bir komut vazgeçti, 64 yanlış kullanım.\n";

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    QCoreApplication app(argc, argv);
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    till::Options o;
    QString logPath, scriptPath = QStringLiteral("-");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == u"--path")
            o.path = value();
        else if (a == u"--user")
            o.user = value();
        else if (a == u"--till")
            o.tillName = value();
        else if (a == u"--home")
            o.home = value();
        else if (a == u"--log")
            logPath = value();
        else
            scriptPath = a;
    }
    if (o.path.isEmpty() || o.user.isEmpty()) {
        std::fprintf(stderr, "rozezo-till: --path ve --user gerekli\n\n%s", kHelp);
        return 64;
    }
    o.dbPassword = qEnvironmentVariable("ROZEZO_TILL_PASSWORD");
    if (qEnvironmentVariableIsSet("ROZEZO_TILL_DBUSER"))
        o.dbUser = qEnvironmentVariable("ROZEZO_TILL_DBUSER");

    QFile scriptFile;
    const bool fromStdin = scriptPath == u"-";
    if (fromStdin ? !scriptFile.open(stdin, QIODevice::ReadOnly) : (scriptFile.setFileName(scriptPath), !scriptFile.open(QIODevice::ReadOnly))) {
        std::fprintf(stderr, "rozezo-till: cannot read %s\n", qPrintable(scriptPath));
        return 66;
    }
    const QStringList script = QString::fromUtf8(scriptFile.readAll()).split(u'\n');

    std::FILE* log = stdout;
    if (!logPath.isEmpty() && !(log = std::fopen(QFile::encodeName(logPath).constData(), "a"))) {
        std::fprintf(stderr, "rozezo-till: cannot write %s\n", qPrintable(logPath));
        return 73;
    }
    const int status = till::play(o, script, log);
    if (log != stdout)
        std::fclose(log);
    return status;
}
