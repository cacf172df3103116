// rozezo-initdb: creates a new database file for a shop, with the rows the
// program expects, optionally with the demo shop. With the demo shop the home
// folder also gets the error sound and the picture (books::writeHomeFiles),
// where they are missing.
//
// Exit codes: 0 done, 1 the file exists (without --force) or could not be
// created, or a file of the home folder could not be written, 2 wrong use.

#include "books/NewDatabase.h"
#include "core/Settings.h"
#include "core/Text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <exception>

namespace {

// One buffered stream for all of stdout, made at the first call. Text can stay in the buffer until
// flush() is called.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Kept apart from out(), so a script can capture the results without the error text mixed in.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

int usageError(const QString& message, const QCommandLineParser& parser)
{
    err() << "rozezo-initdb: " << message << "\n\n" << core::text::turkishHelp(parser.helpText());
    err().flush();
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rozezo-initdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Yeni bir Rozezo veritabanı dosyası oluşturur: tablolar, fiş sayacı, veri yolu, terazi ayarları,\n"
        "hızlı tuşlar, ilk kasa satırı, ilk kullanıcı ve yetkili şifresi.\n"
        "Creates a new Rozezo database file: the tables and the first rows the program expects.\n"
        "Şifre verilmezse üretilir ve bir kez yazdırılır; veritabanında yalnızca özetleri saklanır.\n"
        "Passwords that are not given are generated and printed once; only their hashes are stored."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Bu yardımı gösterir / shows this help."));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Tanıtım dükkânını ekler; ana klasörde yoksa hata sesi "
                                                 "hata.wav ve resim/resim.bmp de yazılır / adds the demo shop "
                                                 "(products, groups, customers, suppliers, quick keys) and, where "
                                                 "missing, the home folder's hata.wav and resim/resim.bmp."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Var olan dosyanın yerine yenisini koyar / replaces an "
                                                  "existing file."));
    const QCommandLineOption admin(QStringLiteral("admin-password"),
                                   QStringLiteral("İlk kullanıcının şifresi / password of the first user."),
                                   QStringLiteral("P"));
    const QCommandLineOption supervisor(QStringLiteral("supervisor-password"),
                                        QStringLiteral("Yetkili şifresi / the supervisor password."),
                                        QStringLiteral("P"));
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Programın ana klasörü (rozezo.ini: veritabanı kullanıcısı ve "
                                                 "şifresi) / the program's home folder."),
                                  QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(demo);
    parser.addOption(force);
    parser.addOption(admin);
    parser.addOption(supervisor);
    parser.addOption(home);
    parser.addPositionalArgument(QStringLiteral("PATH"),
                                 QStringLiteral("Oluşturulacak veritabanı dosyası / the database file to create."));

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText(), parser);
    if (parser.isSet(help)) {
        out() << core::text::turkishHelp(parser.helpText());
        return 0;
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 1)
        return usageError(paths.isEmpty() ? QStringLiteral("bir dosya yolu gerekli / a PATH is needed")
                                          : QStringLiteral("yalnızca bir dosya yolu / only one PATH"),
                          parser);
    for (const QCommandLineOption* o : {&admin, &supervisor})
        if (parser.isSet(*o) && parser.value(*o).isEmpty())
            return usageError(QStringLiteral("--%1: boş şifre olmaz / the password may not be empty")
                                  .arg(o->names().constFirst()),
                              parser);

    try {
        core::Settings settings(core::Settings::resolveHome(QCoreApplication::arguments()));
        settings.prepareEmbeddedEngine();

        books::NewDatabaseOptions options;
        options.path = paths.constFirst();
        options.user = settings.dbUser();
        options.password = settings.dbPassword();
        options.adminPassword = parser.value(admin);
        options.supervisorPassword = parser.value(supervisor);
        options.demo = parser.isSet(demo);
        options.force = parser.isSet(force);

        const books::NewDatabaseResult r = books::createNewDatabase(options);

        out() << "Veritabanı hazır / database created: " << r.path << "\n";
        if (options.demo)
            out() << "Tanıtım dükkânı / demo shop: " << r.products << " ürün / products, " << r.groups
                  << " grup / groups, " << r.customers << " müşteri / customers, " << r.suppliers
                  << " tedarikçi / suppliers, " << r.quickKeys << " hızlı tuş / quick keys\n";
        out() << "Kullanıcı / user: " << r.adminUser << " (bütün yetkiler / every right)\n";
        if (r.adminPasswordGenerated)
            out() << "Yönetici (" << r.adminUser << ") şifresi / administrator password: " << r.adminPassword
                  << "\n";
        if (r.supervisorPasswordGenerated)
            out() << "Yetkili şifresi / supervisor password: " << r.supervisorPassword << "\n";
        if (r.adminPasswordGenerated || r.supervisorPasswordGenerated)
            out() << "Bu şifreler bir daha gösterilmez; not edin. / These passwords are not shown again; "
                     "write them down.\n";
        out().flush();
        if (options.demo) {
            for (const QString& file : books::writeHomeFiles(settings.home()))
                out() << "Dosya / file: " << file << "\n";
            out().flush();
        }
        return 0;
    } catch (const std::exception& e) {
        err() << "rozezo-initdb: HATA / error: " << QString::fromStdString(e.what()) << "\n";
        err().flush();
        return 1;
    }
}
