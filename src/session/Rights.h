#pragma once
// The logged-in user and the rights that decide which commands are offered.
//
// A right is granted when its SIFRE column holds "True", compared without
// regard to case; an empty column is no right. The main menu's check for the
// user editor is stricter and wants exactly "True" (exactlyTrue()).

#include <QHash>
#include <QString>
#include <QStringList>

namespace core {
class Dataset;
}

namespace session {

// SIFRE's right columns, by the command families they guard.
namespace right {
inline const QString Tanimlama = QStringLiteral("TANIMLAMA");   // manage users
inline const QString StokGirisi = QStringLiteral("STOKGIRISI"); // stock commands
inline const QString NakitGiris = QStringLiteral("NAKITGIRIS"); // cash book
inline const QString Alis = QStringLiteral("ALIS");             // purchases, suppliers, mode selector
inline const QString Tahsilat = QStringLiteral("TAHSILAT");     // customer accounts
inline const QString Guncelleme = QStringLiteral("GUNCELLEME"); // day end
inline const QString Odeme = QStringLiteral("ODEME");           // payments
} // namespace right

class Rights {
public:
    // Every right column of SIFRE, in table order (the seven above and the ones carried along).
    static const QStringList& columns();

    Rights() = default;
    explicit Rights(QHash<QString, QString> values) : values_(std::move(values)) {}
    // The right columns of the dataset's current row.
    static Rights fromCurrentRow(const core::Dataset& users);

    bool granted(const QString& right) const;
    bool exactlyTrue(const QString& right) const;
    QString value(const QString& right) const { return values_.value(right.toUpper()); }

private:
    QHash<QString, QString> values_;
};

// The user who logged in: fixed at login for the whole run. Browsing or saving
// in the user editor does not change it.
struct LoggedInUser {
    qint64 id = 0;      // SIFID
    QString userName;   // KULLANICIADI: the cashier name written into rows
    QString firstName;  // AD: printed on the receipt's first line
    QString surname;    // SOYAD
    Rights rights;

    static LoggedInUser fromCurrentRow(const core::Dataset& users);
};

} // namespace session
