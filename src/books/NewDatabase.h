#pragma once
// A new database file for a new shop: the schema and the rows the program
// expects to find (receipt counter, data path, own company, scale settings,
// quick keys, the first cash-book row, the first user and the supervisor
// password), optionally with the demo shop on top.

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace books {

struct NewDatabaseOptions {
    QString path;                               // a local file (a relative path is taken from the current
                                                // folder), or "host/port:/path" on a server
    QString user = QStringLiteral("SYSDBA");    // database user
    QString password;                           // database password
    QString adminPassword;                      // of the first user; empty: a generated one
    QString supervisorPassword;                 // the supervisor password; empty: a generated one
    bool demo = false;                          // add the demo shop (demoshop::fill)
    bool force = false;                         // replace an existing file
};

struct NewDatabaseResult {
    QString path;                   // absolute path of the file, as stored in VERI.YOL
    QString adminUser;              // KULLANICIADI of the first user
    QString adminPassword;          // the passwords used, in clear, for the caller to show once
    QString supervisorPassword;
    bool adminPasswordGenerated = false;
    bool supervisorPasswordGenerated = false;
    int products = 0;               // demo shop rows (0 without demo)
    int groups = 0;
    int customers = 0;
    int suppliers = 0;
    int quickKeys = 0;
};

// Thrown when the file exists and force is not set; the file is not touched.
class DatabaseExists : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user name of the first user and the cashier name of the first rows.
QString firstUserName();

// Creates the file and leaves it detached and committed. Throws DatabaseExists,
// fb::Error or std::runtime_error with a message that names the path; a file
// that was created before the failure is removed again.
NewDatabaseResult createNewDatabase(const NewDatabaseOptions& options);

// The files the program looks for in its home folder beside the database,
// made here rather than shipped: the error sound hata.wav (a short falling
// two-tone beep, 16-bit mono PCM WAV) and the picture resim/resim.bmp (a plain
// light-grey 24-bit BMP). A file (or link) already there is left as it is.
// Returns the paths written; throws std::runtime_error naming the file that
// could not be written (the files written before it stay).
QStringList writeHomeFiles(const QString& home);

} // namespace books
