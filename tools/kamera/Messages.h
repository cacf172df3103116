#pragma once
// The camera viewer's Turkish messages about a camera that cannot be shown,
// in one place for every source. Each names the address as shownAddress()
// does (the password as "***").

#include <QString>
#include <QUrl>

namespace kamera::says {

QString refused(const QUrl& url);          // nobody listens on the port
QString hostNotFound(const QUrl& url);     // no such host name
QString unreachable(const QUrl& url);      // the network fails otherwise
QString closedByCamera(const QUrl& url);   // the camera hung up at once
QString notFound(const QUrl& url);         // HTTP 404: no such page
QString noStream(const QUrl& url);         // RTSP 404: no such stream
QString refusedStatus(const QUrl& url, int status);
QString authentication(const QUrl& url);   // a password wanted or refused
QString unreadable(const QUrl& url);       // what came is no picture
QString webPage(const QUrl& url);          // an HTML page, not a camera's picture
QString notRtsp(const QUrl& url);          // something else than RTSP answered
QString stoppedSending(const QUrl& url);
QString secureFailed(const QUrl& url);     // https could not be set up
QString noPlayer();                        // Qt Multimedia has no backend

} // namespace kamera::says
