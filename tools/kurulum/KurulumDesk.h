#pragma once
// The set-up window's desk: the three set-ups of the command line, started
// from the window's fields, their lines handed to the window as they come.
// The server's set-up needs the administrator: run as root it runs here,
// otherwise it runs as "pkexec rozezo-kurulum sunucu ..." (the desktop's
// password question) and its output lines come over.

#include "Log.h"

#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>

namespace kurulum {

class KurulumDesk : public QObject {
    Q_OBJECT
public:
    explicit KurulumDesk(QString home, QObject* parent = nullptr);
    ~KurulumDesk() override;

    QString home() const { return home_; }
    bool busy() const { return process_ != nullptr; }

    // "Bu bilgisayar dükkânın sunucusu olsun"
    void makeServer(bool demo, const QString& dataFolder, bool allowInstall);
    // "Sunucuyu bul": the address of the only server that answers, else empty (said why).
    QString findServer();
    // "Bu bilgisayar bir kasa olsun"
    bool makeTill(const QString& server, const QString& password, const QString& till);
    // "Her gece yedek alınsın"
    bool makeBackupTimer(const QString& time, const QString& folder);

    // The program that runs the server's set-up as root ("pkexec"); tests set another.
    void setElevation(const QStringList& command) { elevation_ = command; }

Q_SIGNALS:
    void line(kurulum::Line kind, const QString& text);
    void finished(bool ok);

private:
    void say(Line kind, const QString& text) { Q_EMIT line(kind, text); }

    QString home_;
    QStringList elevation_{QStringLiteral("pkexec")};
    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
};

} // namespace kurulum
