/*
 * Runs the engine's database statistics through its service manager and picks single numbers out
 * of the text that comes back. statisticsText splits the path into service and database, attaches,
 * starts the task and collects its output line by line. headerFigures and tableFigures each
 * request a fresh text, search it by label and throw when a figure they cannot do without is
 * absent.
 */
#include "core/fb/Statistics.h"
#include "core/fb/Client.h"

#include <QRegularExpression>

using namespace Firebird;

namespace fb {

namespace {

// "host/port:/path/db.fdb" -> service manager "host/port:service_mgr" and the
// path as the server sees it; a local file -> "service_mgr" and the file.
void splitPath(const QString& path, QString* service, QString* database)
{
    // For host/3050:/data/a.fdb the first colon is at 9, giving host/3050:service_mgr and
    // /data/a.fdb. A local path may hold a colon too, so isServerPath decides the case.
    const int colon = path.indexOf(u':');
    if (isServerPath(path)) {
        *service = path.left(colon) + QStringLiteral(":service_mgr");
        *database = path.mid(colon + 1);
    } else {
        *service = QStringLiteral("service_mgr");
        *database = path;
    }
}

qint64 figure(const QString& text, const QString& label)
{
    // The label is escaped to match literally, and blanks or colons must part it from the digits:
    // "total versions: 12" gives 12. The pattern takes no sign, so -1 can only mean that nothing
    // matched.
    const QRegularExpression re(QStringLiteral("%1[\\s:]+([0-9]+)").arg(QRegularExpression::escape(label)));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

void require(qint64 v, const QString& label, const QString& text)
{
    if (v < 0)
        throw Error(QStringLiteral("the statistics carry no \"%1\":\n%2").arg(label, text));
}

} // namespace

QString statisticsText(const ConnectParams& params, const QString& table)
{
    QString serviceName, database;
    splitPath(params.path, &serviceName, &database);

    detail::Xpb attach(IXpbBuilder::SPB_ATTACH);
    attach.text(isc_spb_user_name, params.user.isEmpty() ? QStringLiteral("SYSDBA") : params.user);
    if (!params.password.isEmpty())
        attach.text(isc_spb_password, params.password);

    detail::Status st;
    IProvider* provider = detail::master()->getDispatcher();
    IService* service = provider->attachServiceManager(&st, serviceName.toUtf8().constData(), attach.length(),
                                                       attach.buffer());
    // Released before the check, because check throws on a failed attach and the provider would
    // then leak.
    provider->release();
    st.check("attach service manager");

    QString out;
    try {
        detail::Xpb start(IXpbBuilder::SPB_START);
        start.tag(isc_action_svc_db_stats);
        start.text(isc_spb_dbname, database);
        if (table.isEmpty()) {
            start.integer(isc_spb_options, isc_spb_sts_hdr_pages);
        } else {
            start.integer(isc_spb_options, isc_spb_sts_data_pages | isc_spb_sts_record_versions);
            start.text(isc_spb_sts_table, table);
        }
        service->start(&st, start.length(), start.buffer());
        st.check("start statistics");

        const unsigned char items[] = {isc_info_svc_line};
        for (;;) {
            unsigned char buffer[16384];
            service->query(&st, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
            st.check("read statistics");
            // A reply is the item byte, a two-byte length with the low byte first, then the text:
            // length bytes 44 and 1 mean 44 + 256 = 300. Another item or a zero length ends the
            // reading.
            const unsigned char* p = buffer;
            if (*p != isc_info_svc_line)
                break;
            ++p;
            const unsigned length = unsigned(p[0]) | (unsigned(p[1]) << 8);
            p += 2;
            if (length == 0)
                break;
            out += QString::fromUtf8(reinterpret_cast<const char*>(p), int(length));
            out += u'\n';
        }
    } catch (...) {
        // A separate status keeps this clean-up apart from the failure being rethrown. A
        // successful detach frees the service itself, so release is left for a failed one.
        detail::Status st2;
        service->detach(&st2);
        if (st2.failed())
            service->release();
        throw;
    }
    service->detach(&st);
    if (st.failed())
        service->release();
    return out;
}

HeaderFigures headerFigures(const ConnectParams& params)
{
    const QString text = statisticsText(params);
    HeaderFigures h;
    h.next = figure(text, QStringLiteral("Next transaction"));
    h.oldestTransaction = figure(text, QStringLiteral("Oldest transaction"));
    h.oldestActive = figure(text, QStringLiteral("Oldest active"));
    h.oldestSnapshot = figure(text, QStringLiteral("Oldest snapshot"));
    // oldestTransaction and oldestActive are not required and stay at -1 when their labels are
    // missing.
    require(h.next, QStringLiteral("Next transaction"), text);
    require(h.oldestSnapshot, QStringLiteral("Oldest snapshot"), text);
    return h;
}

TableFigures tableFigures(const ConnectParams& params, const QString& table)
{
    const QString text = statisticsText(params, table);
    TableFigures t;
    t.records = figure(text, QStringLiteral("total records"));
    t.versions = figure(text, QStringLiteral("total versions"));
    t.maxVersions = figure(text, QStringLiteral("max versions"));
    t.dataPages = figure(text, QStringLiteral("Data pages"));
    // The other three figures may come back as -1.
    require(t.versions, QStringLiteral("total versions"), text);
    return t;
}

} // namespace fb
