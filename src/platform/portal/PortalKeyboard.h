#pragma once

#include "platform/RemoteKeyboard.h"
#include "platform/portal/RestoreToken.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class PortalRequest;

// The keyboard of the desktop portal's remote-desktop interface, as GNOME
// and KDE Plasma offer it. The first use starts a session (the portal asks
// the user); the restore token the portal hands back is kept, so that later
// sessions, in this run and the next ones, start without asking again. One
// session stays open while the program runs; when the portal closes one
// that worked, the next starts at once.
class PortalKeyboard final : public QObject, public RemoteKeyboard {
    Q_OBJECT
public:
    // bus: where the portal is (the session bus); tokenFile: where the
    // restore token is kept.
    PortalKeyboard(const QDBusConnection &bus, QString tokenFile, QObject *parent = nullptr);
    ~PortalKeyboard() override;

    bool isOffered() override;
    Readiness prepare() override;
    bool sendKey(Qt::Key key, bool pressed) override;

private slots:
    void onSessionClosed(const QVariantMap &details);

private:
    enum class State { Idle, Starting, Ready, Refused, NoAnswer };

    void start();
    void selectDevices();
    void startSession();
    // Hands the answer of the current request on to next when it granted
    // the step; ends the start otherwise (a refused Start as refused).
    void request(const QString &method, const QVariantList &arguments, const QVariantMap &options,
                 void (PortalKeyboard::*next)(const QVariantMap &results), bool mayBeRefused);
    void sessionCreated(const QVariantMap &results);
    void devicesSelected(const QVariantMap &results);
    void sessionStarted(const QVariantMap &results);
    // Stops listening to the request under way, if any.
    void forgetRequest();
    void closeSession();
    void listenForClose(bool listen);

    QDBusConnection m_bus;
    RestoreTokenStore m_token;
    State m_state = State::Idle;
    // Read once: whether the portal lends a keyboard, and its version.
    std::optional<bool> m_offered;
    uint m_version = 0;
    QString m_session;
    // The request under way; an answered one goes once its signal is handled.
    PortalRequest *m_request = nullptr;
};
