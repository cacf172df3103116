/*
 * Takes the logged-in user's identity and rights from the current row of a user dataset.
 * LoggedInUser::fromCurrentRow reads the identity fields and has Rights::fromCurrentRow collect
 * the right columns as text, which granted and exactlyTrue later compare. The caller must have
 * placed the dataset on the user's row first.
 */
#include "session/Rights.h"
#include "core/Dataset.h"

namespace session {

const QStringList& Rights::columns()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList all = {
        QStringLiteral("SATIS"),      QStringLiteral("ALIS"),       QStringLiteral("AYARLAR"),
        QStringLiteral("NAKITGIRIS"), QStringLiteral("NAKITCIKIS"), QStringLiteral("KASASILME"),
        QStringLiteral("NAKITDEVRI"), QStringLiteral("YEDEKLEME"),  QStringLiteral("GERIALMA"),
        QStringLiteral("TANIMLAMA"),  QStringLiteral("GUNCELLEME"), QStringLiteral("STOKGIRISI"),
        QStringLiteral("STOKCIKISI"), QStringLiteral("STOKDURUMU"), QStringLiteral("TAHSILAT"),
        QStringLiteral("ODEME"),      QStringLiteral("ALISRAPORU"), QStringLiteral("SATISRAPORU"),
    };
    return all;
}

Rights Rights::fromCurrentRow(const core::Dataset& users)
{
    QHash<QString, QString> values;
    // A column the dataset lacks is skipped and gets no entry.
    for (const QString& c : columns())
        if (users.columnIndex(c) >= 0)
            values.insert(c, users.text(c));
    return Rights(std::move(values));
}

bool Rights::granted(const QString& right) const
{
    // Letter case is ignored, so "TRUE" and "true" grant the right too.
    return value(right).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

bool Rights::exactlyTrue(const QString& right) const
{
    // Only the spelling "True" passes here; "TRUE" does not.
    return value(right) == QStringLiteral("True");
}

LoggedInUser LoggedInUser::fromCurrentRow(const core::Dataset& users)
{
    LoggedInUser u;
    u.id = users.integer(QStringLiteral("SIFID"));
    u.userName = users.text(QStringLiteral("KULLANICIADI"));
    u.firstName = users.text(QStringLiteral("AD"));
    u.surname = users.text(QStringLiteral("SOYAD"));
    u.rights = Rights::fromCurrentRow(users);
    return u;
}

} // namespace session
