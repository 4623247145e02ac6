#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One call of a desktop portal method that answers later, through the
// Response signal of a Request object: the call gets a handle token of its
// own, and the Response is listened for on the object path the portal makes
// of it before the call goes out, so that no answer is missed. Only the
// portal's own bus name is heard.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    // Calls method of the interface with the arguments and, last, the
    // options plus the handle token.
    PortalRequest(const QDBusConnection &bus, const QString &interface, const QString &method,
                  const QVariantList &arguments, QVariantMap options, QObject *parent = nullptr);

    // A name for an object of this program on the portal (a handle or
    // session token), new each time.
    static QString newToken();

signals:
    // The portal's answer: 0 granted, 1 cancelled by the user, 2 ended
    // otherwise; failed when the call itself went wrong.
    void answered(uint response, const QVariantMap &results);
    void failed();

private slots:
    void onResponse(uint response, const QVariantMap &results);

private:
    void listenOn(const QString &path);

    QDBusConnection m_bus;
    QString m_path;
    bool m_answered = false;
};

// The portal's service, object and interfaces.
namespace portal {
inline const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString RemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
inline const QString Request = QStringLiteral("org.freedesktop.portal.Request");
inline const QString Session = QStringLiteral("org.freedesktop.portal.Session");
} // namespace portal
