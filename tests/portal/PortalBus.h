#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <optional>

// A private session bus with the stand-in portal on it, for the lifetime of
// the object: what the portal records arrives in lines, and onRecorded runs
// as each line arrives.
class PortalBus : public QObject {
    Q_OBJECT
public:
    // The stand-in's options: "--refuse", "--device-types", "2", ...;
    // nothing for a bus without a portal.
    explicit PortalBus(const std::optional<QStringList> &standInOptions = QStringList());
    ~PortalBus() override;

    // A connection of its own to the bus, as a program has one; each name
    // gives another client.
    QDBusConnection connect(const QString &name);
    // Lets the portal end every session, and waits until it says so.
    void closeSessions();
    // Runs the program's events until the line is recorded, bounded.
    bool waitFor(const QString &line);

    QStringList lines;
    std::function<void(const QString &line)> onRecorded;

private slots:
    void recorded(const QString &line);

private:
    QProcess m_daemon;
    QProcess m_portal;
    QString m_address;
    QStringList m_connections;
};
