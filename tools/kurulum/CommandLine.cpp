/*
 * Sorts the program's arguments into a CommandLine, checked against a table of what each
 * subcommand accepts, and holds the Turkish help text. parse picks the table row first, then walks
 * the remaining words once and files them as values, flags or positional words. A wrong option or
 * a missing value stops the walk and leaves its message in problem, so a caller has to look at
 * problem and help before using the rest. Values stay plain strings: no port is checked to be a
 * number here, and no folder to exist.
 */
#include "CommandLine.h"

namespace kurulum {

namespace {

// One row of the table. Options in valued need a value, those in flags refuse one, and positional
// is the exact number of bare words wanted, not a minimum.
struct Command {
    const char* name;
    QStringList valued;
    QStringList flags;
    int positional;
};

// The table is built on the first call and lives as long as the process, so parse can keep a
// pointer to a row. An option missing here is refused by parse, and one missing from helpText is
// accepted without being shown to the user.
const QList<Command>& commands()
{
    // The row with the empty name is the one found when no subcommand is typed; it takes --home
    // and no bare words.
    static const QList<Command> all{
        {"", {QStringLiteral("home")}, {}, 0},
        {"sunucu",
         {QStringLiteral("firebird-kok"), QStringLiteral("firebird-programi"), QStringLiteral("servis"),
          QStringLiteral("sunucu-kullanicisi"), QStringLiteral("sifre-dosyasi"), QStringLiteral("veri-klasoru"),
          QStringLiteral("veritabani"), QStringLiteral("port"), QStringLiteral("dinle"), QStringLiteral("adres"),
          QStringLiteral("bilgi-dosyasi"), QStringLiteral("yanit-servisi")},
         {QStringLiteral("demo"), QStringLiteral("paket-kur")},
         0},
        {"kasa",
         {QStringLiteral("home"), QStringLiteral("sunucu"), QStringLiteral("port"), QStringLiteral("yol"),
          QStringLiteral("kasa-adi"), QStringLiteral("sifre-dosyasi"), QStringLiteral("ara"), QStringLiteral("arama-portu")},
         {},
         0},
        {"yedek",
         {QStringLiteral("home"), QStringLiteral("saat"), QStringLiteral("klasor"), QStringLiteral("zamanlayici-klasoru"),
          QStringLiteral("systemctl"), QStringLiteral("yedek-programi")},
         {QStringLiteral("cron")},
         0},
        {"yanitla", {QStringLiteral("bilgi-dosyasi"), QStringLiteral("port"), QStringLiteral("dinle")}, {}, 0},
        {"bul", {QStringLiteral("ara"), QStringLiteral("arama-portu")}, {}, 0},
        {"ev-dosyalari", {}, {}, 1},
    };
    return all;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine c;
    // The first element is the program's own name. On an empty list mid(1) gives an empty list, so
    // that case needs no check.
    QStringList args = arguments.mid(1);
    // Only the first word can be the subcommand. "kasa --port 3050" takes kasa out of the list,
    // while "--home /x kasa" leaves command empty and kasa becomes a positional word, refused by
    // the count at the end.
    if (!args.isEmpty() && !args.first().startsWith(u'-'))
        c.command = args.takeFirst();
    // Stays null when no row has the typed name; the return below then keeps the loop from using
    // it.
    const Command* command = nullptr;
    for (const Command& k : commands())
        if (c.command == QLatin1String(k.name))
            command = &k;
    // This comes before the options are read, so an unknown command followed by --help sets
    // problem and leaves help false.
    if (!command) {
        c.problem = QStringLiteral("bilinmeyen komut: %1").arg(c.command);
        return c;
    }
    for (int i = 0; i < args.size(); ++i) {
        QString a = args[i];
        // Help is noted but the walk goes on, so a wrong option after it still sets problem.
        if (a == u"-h" || a == u"--help" || a == u"--yardim") {
            c.help = true;
            continue;
        }
        // A word with a single dash, such as "-x", also lands here and is judged only by the count
        // after the loop.
        if (!a.startsWith(QStringLiteral("--"))) {
            c.positional << a;
            continue;
        }
        a = a.mid(2);
        QString value;
        bool inlineValue = false;
        // The split is at the first "=", so "--yol=/a=b" gives the name yol and the value "/a=b".
        // With eq > 0, "--=x" is not split and is refused below as an unknown option.
        if (const int eq = a.indexOf(u'='); eq > 0) {
            value = a.mid(eq + 1);
            a = a.left(eq);
            inlineValue = true;
        }
        // A flag written with a value, such as "--demo=1", fails this test, is not in valued
        // either, and ends as an unknown option.
        if (command->flags.contains(a) && !inlineValue) {
            c.flags << a;
        } else if (command->valued.contains(a)) {
            // An inline value may be empty: "--home=" stores an empty string. Without "=", the
            // next word is taken as it stands, and ++i steps over it so that the loop does not
            // read it a second time.
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    c.problem = QStringLiteral("--%1 bir değer ister").arg(a);
                    return c;
                }
                value = args[++i];
            }
            // insert replaces, so the last of several values for one name wins.
            c.values.insert(a, value);
        } else {
            c.problem = QStringLiteral("bu komutta böyle bir seçenek yok: --%1").arg(a);
            return c;
        }
    }
    // The count can be judged only after the whole walk. With help asked for it is passed over, so
    // "ev-dosyalari --help" is not told that its folder is missing.
    if (!c.help && c.positional.size() != command->positional)
        c.problem = command->positional ? QStringLiteral("bir klasör gerekli") : QStringLiteral("fazla bağımsız değişken: %1").arg(c.positional.join(u' '));
    return c;
}

QString CommandLine::helpText()
{
    // The defaults in parentheses are only text. parse fills in none of them: an option left out
    // is absent from values, and value() then returns the caller's fallback.
    return QStringLiteral(
        "rozezo-kurulum: Rozezo'yu dükkâna kurar. Komut verilmezse pencere açılır.\n"
        "\n"
        "Kullanım:\n"
        "  rozezo-kurulum [--home KLASÖR]          pencere\n"
        "  rozezo-kurulum sunucu [seçenekler]      bu bilgisayar dükkânın sunucusu olsun (yönetici: sudo)\n"
        "  rozezo-kurulum kasa [seçenekler]        bu bilgisayar bir kasa olsun\n"
        "  rozezo-kurulum yedek --saat SS:DD --klasor KLASÖR   her gece yedek alınsın\n"
        "  rozezo-kurulum yanitla                  sunucuyu arayan kasalara yanıt ver (sunucunun hizmeti)\n"
        "  rozezo-kurulum bul                      ağdaki Rozezo sunucularını listele\n"
        "  rozezo-kurulum ev-dosyalari KLASÖR      tanıtım ana klasörünün dosyalarını (hata.wav, resim/) yaz\n"
        "  rozezo-kurulum --help                   bu yardım\n"
        "\n"
        "Her adım ne yaptığını söyler; başarısız bir adım nedenini söyler ve değiştirdiğini geri alır.\n"
        "Yeniden çalıştırılınca doğru olan hiçbir şeyi değiştirmez.\n"
        "\n"
        "sunucu: Firebird 3 sunucusunu (yoksa ve --paket-kur verildiyse apt ile kurar) dükkânın sunucusu yapar:\n"
        "  SYSDBA şifresi (üretilir, bir kez gösterilir, yalnızca sahibinin okuduğu dosyaya yazılır),\n"
        "  dükkânın ağı içeri (firebird.conf: RemoteBindAddress), veri klasörü, veritabanı, kasalara yanıt.\n"
        "  --demo                    yeni veritabanına tanıtım dükkânı (yoksa boş)\n"
        "  --paket-kur               sunucu kurulu değilse apt-get install firebird3.0-server\n"
        "  --veri-klasoru KLASÖR     veritabanının klasörü (/srv/rozezo)\n"
        "  --veritabani AD           dosyanın adı (Kervana.gdb)\n"
        "  --port N                  sunucunun TCP portu (firebird.conf'taki, yoksa 3050)\n"
        "  --dinle ADRES             yalnızca bu adreste dinle (verilmezse bilgisayarın bütün adreslerinde)\n"
        "  --adres ADRES             kasaların sunucuya ulaştığı adres (verilmezse bu bilgisayarın ağ adresi)\n"
        "  --firebird-kok KLASÖR     Firebird'ün kökü, firebird.conf orada (/usr/lib/x86_64-linux-gnu/firebird/3.0)\n"
        "  --firebird-programi DOSYA sunucu programı (/usr/sbin/firebird)\n"
        "  --servis \"KOMUT {}\"       sunucuyu başlatan/durduran komut, {} yerine start, stop, restart\n"
        "                            (systemctl {} firebird3.0; systemd yoksa /etc/init.d/firebird3.0 {})\n"
        "  --sunucu-kullanicisi AD   sunucunun kullanıcısı (firebird)\n"
        "  --sifre-dosyasi DOSYA     SYSDBA şifresinin dosyası (firebird.conf'un yanında SYSDBA.password)\n"
        "  --bilgi-dosyasi DOSYA     yanıtlayıcının okuduğu bilgi (/etc/rozezo/sunucu.ini)\n"
        "  --yanit-servisi \"KOMUT\"   yanıtlayıcıyı açan komut (systemctl enable --now rozezo-yanit.service), yok: hiçbiri\n"
        "\n"
        "kasa: bu bilgisayarın rozezo.ini dosyasını dükkânın sunucusuna bağlar, başka hiçbir kasada olmayan bir\n"
        "  kasa adı verir. Şifre --sifre-dosyasi'ndan, ROZEZO_SIFRE ortam değişkeninden ya da sorularak alınır.\n"
        "  --sunucu ADRES            sunucunun adresi (verilmezse ağda aranır)\n"
        "  --port N                  sunucunun portu (bulunan, yoksa 3050)\n"
        "  --yol DOSYA               sunucudaki veritabanı (bulunan, yoksa /srv/rozezo/Kervana.gdb)\n"
        "  --kasa-adi AD             istenen kasa adı (verilmezse ilk boş KASA-N)\n"
        "  --sifre-dosyasi DOSYA     SYSDBA şifresi bu dosyada (ISC_PASSWORD= satırı ya da ilk satır)\n"
        "  --home KLASÖR             programın ana klasörü (~/Rozezo)\n"
        "  --ara ADRES               sunucu bu adrese sorulur (verilmezse ağın yayın adreslerine)\n"
        "  --arama-portu N           yanıtlayıcının UDP portu (3051)\n"
        "\n"
        "yedek: rozezo-yedek her gece verilen saatte çalışır, yedeği verilen klasöre (USB disk) alır:\n"
        "  systemd kullanıcı zamanlayıcısı (~/.config/systemd/user/rozezo-yedek.timer), yoksa crontab.\n"
        "  --saat SS:DD              saat (örneğin 23:30)\n"
        "  --klasor KLASÖR           yedeklerin klasörü (var olmalı)\n"
        "  --home KLASÖR             yedeği alınacak ana klasör (~/Rozezo)\n"
        "  --cron                    zamanlayıcı yerine crontab satırı\n"
        "  --zamanlayici-klasoru K   zamanlayıcı dosyalarının klasörü (~/.config/systemd/user)\n"
        "  --systemctl \"KOMUT\"       zamanlayıcıyı açan komut (systemctl --user), yok: yalnızca dosyalar\n"
        "  --yedek-programi DOSYA    yedek programı (bu programın yanındaki rozezo-yedek)\n"
        "\n"
        "yanitla: --bilgi-dosyasi DOSYA (/etc/rozezo/sunucu.ini), --port N (3051), --dinle ADRES (hepsi)\n"
        "bul: --ara ADRES, --arama-portu N\n"
        "\n"
        "Çıkış kodları: 0 tamam, 1 bir adım başarısız, 2 yanlış kullanım.\n"
        "Ayrıntılar: /usr/share/rozezo/doc/kurulum.md\n");
}

} // namespace kurulum
