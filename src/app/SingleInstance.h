#pragma once

#include "platform/instance/InstanceMarker.h"
#include "platform/instance/InstanceSocket.h"

#include <QByteArray>
#include <QString>

#include <optional>

class InstanceServer;
class QObject;

// One Quorvel window per user and catalogue: the first start on a catalogue
// holds its lock and listens at its socket; a later start hands its request
// to that one and ends. Whatever keeps this from working is written to
// standard error, and the start goes on alone, as a second window.
class SingleInstance {
public:
    // settingsFile: the settings file this start works on.
    explicit SingleInstance(const QString &settingsFile);

    // Takes the catalogue's lock, or else hands the request, with the
    // activation token of this start, to the Quorvel that holds it, waiting
    // a while for one that is still starting. True when that Quorvel took
    // the request: this start has done its job.
    bool handOver(InstanceRequest request, const QByteArray &activationToken = {});
    // Takes the catalogue's lock when no Quorvel holds it, for a start that
    // runs on its own in any case. True when it got it.
    bool claim();

    // For the catalogue's first Quorvel, once the application object
    // exists: the server at the socket. nullptr when this start did not get
    // the lock or cannot listen (said on standard error).
    InstanceServer *listen(QObject *parent);

    // How long a later start waits for the first one to take its request.
    static constexpr int HandOverMs = 5000;

private:
    // Finds the socket's folder and name; false, said on standard error,
    // when there is no private folder for it.
    bool locate();

    QString m_settingsFile;
    QString m_folder;
    QString m_name;
    std::optional<InstanceMarker> m_lock;
};
