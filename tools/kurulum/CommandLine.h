#pragma once
// rozezo-kurulum's command line: the subcommand, its options, the help text.

#include <QMap>
#include <QString>
#include <QStringList>

namespace kurulum {

struct CommandLine {
    QString command;                 // "", "sunucu", "kasa", "yedek", "yanitla", "bul", "ev-dosyalari"
    QMap<QString, QString> values;   // --name VALUE (or --name=VALUE)
    QStringList flags;               // --name
    QStringList positional;
    bool help = false;
    QString problem;                 // wrong use, in Turkish

    static CommandLine parse(const QStringList& arguments);
    static QString helpText();

    QString value(const QString& name, const QString& fallback = {}) const { return values.value(name, fallback); }
    bool has(const QString& name) const { return flags.contains(name) || values.contains(name); }
};

} // namespace kurulum
