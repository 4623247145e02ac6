#include "portal/PortalBus.h"

#include "platform/EventPause.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDeadlineTimer>

#include <stdexcept>

namespace {

constexpr int StartTimeoutMs = 10000;
constexpr int RecordTimeoutMs = 5000;

// Reads the first line the process writes, bounded.
QString firstLine(QProcess &process)
{
    // One deadline covers the whole line, so output that arrives in pieces does not extend the
    // wait. On a timeout the callers see an empty or unexpected line and throw.
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!process.canReadLine() && !deadline.hasExpired()) {
        if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

} // namespace

PortalBus::PortalBus(const std::optional<QStringList> &standInOptions)
{
    // --nofork keeps the daemon in the process that m_daemon holds, so the destructor's kill
    // reaches it; the address goes to descriptor 1, standard output.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    m_address = firstLine(m_daemon);
    if (m_address.isEmpty())
        throw std::runtime_error("dbus-daemon did not start");
    // No value means a bus without a portal; an empty list, the default, still starts the portal,
    // just without options.
    if (!standInOptions)
        return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_portal.setProcessEnvironment(environment);
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_portal.start(QCoreApplication::applicationDirPath() + QStringLiteral("/portal_stand_in"), *standInOptions);
    if (firstLine(m_portal) != QLatin1String("ready"))
        throw std::runtime_error("the stand-in portal did not start");
    connect(QStringLiteral("test")).connect(QString(), QStringLiteral("/org/quorvel/test"),
                                            QStringLiteral("org.quorvel.test.PortalStandIn"),
                                            QStringLiteral("Recorded"), this, SLOT(recorded(QString)));
}

PortalBus::~PortalBus()
{
    // Qt keeps a named connection open after its QDBusConnection objects are gone, so each is
    // closed by name.
    for (const QString &name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    m_portal.kill();
    m_portal.waitForFinished();
    m_daemon.kill();
    m_daemon.waitForFinished();
}

QDBusConnection PortalBus::connect(const QString &name)
{
    // Qt returns the existing connection for a name already in use. With the address added, "test"
    // on one PortalBus is not mistaken for "test" on another.
    const QString unique = name + QLatin1Char('@') + m_address;
    if (!m_connections.contains(unique))
        m_connections << unique;
    return QDBusConnection::connectToBus(m_address, unique);
}

void PortalBus::closeSessions()
{
    connect(QStringLiteral("test")).call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/quorvel/test"),
        QStringLiteral("org.quorvel.test.PortalStandIn"), QStringLiteral("CloseSessions")));
    waitFor(QStringLiteral("sessions closed by the portal"));
}

bool PortalBus::waitFor(const QString &line)
{
    const QDeadlineTimer deadline(RecordTimeoutMs);
    // A line recorded earlier satisfies the wait at once, without handling events.
    while (!lines.contains(line) && !deadline.hasExpired())
        handleEventsDuring(std::chrono::milliseconds(deadline.remainingTime()));
    return lines.contains(line);
}

void PortalBus::recorded(const QString &line)
{
    // Stored before the callback runs, so onRecorded already finds the line in lines.
    lines << line;
    if (onRecorded)
        onRecorded(line);
}
