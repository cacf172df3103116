/*
 * Builds the demo database first, then the home files, and packs the outcome into one FirstRun for
 * the caller to show. A std::exception from either step ends in the failure text, and made stays
 * false because it is set only after both have returned.
 */
#include "app/screens/FirstRun.h"

#include "books/NewDatabase.h"
#include "core/Settings.h"

#include <exception>

namespace app {

FirstRun makeDemoHome(core::Settings& settings)
{
    FirstRun r;
    try {
        books::NewDatabaseOptions o;
        o.path = settings.defaultDatabasePath();
        o.user = settings.dbUser();
        o.password = settings.dbPassword();
        o.demo = true;
        const books::NewDatabaseResult made = books::createNewDatabase(o);
        books::writeHomeFiles(settings.home());
        r.made = true;
        // The four values go in through one arg call, so a percent sign in the folder name is not
        // taken for a place marker.
        r.message = QStringLiteral("Rozezo ilk kez açılıyor: %1 klasöründe tanıtım dükkânı oluşturuldu.\r\r"
                                   "Kullanıcı: %2\rYönetici şifresi: %3\rYetkili şifresi: %4\r\r"
                                   "Bu şifreler bir daha gösterilmez; not edin. Giriş penceresi bu kullanıcıyla "
                                   "açılır: şifre alanına yönetici şifresini yazıp Enter'a basın.")
                        .arg(settings.home(), made.adminUser, made.adminPassword, made.supervisorPassword);
    } catch (const std::exception& e) {
        r.message = QStringLiteral("Tanıtım dükkânı oluşturulamadı: %1").arg(QString::fromUtf8(e.what()));
    }
    return r;
}

} // namespace app
