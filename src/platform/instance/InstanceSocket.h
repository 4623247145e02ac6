#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

// The local socket through which a later start reaches the Quorvel already
// running for the same user on the same catalogue: where it lies, who may
// use it, the one-line requests and the asking side.

// What a later start asks of the running Quorvel.
enum class InstanceRequest {
    // Bring the main window forward.
    Show,
    // Open the quick picker over the window the user works in.
    Pick,
};

// A request with the activation token of the start that asked: the proof,
// handed on by the launcher or compositor that started it, that the user
// asked for a window, which lets the running Quorvel take the focus where
// the desktop wants one. Empty when that start had none.
struct InstanceMessage {
    InstanceRequest request;
    QByteArray activationToken;
    bool operator==(const InstanceMessage &other) const = default;
};

// The activation token this start was given: XDG_ACTIVATION_TOKEN, else
// DESKTOP_STARTUP_ID (the older name, which some launchers and toolkits set
// alone). Empty when neither holds a token that may travel.
QByteArray launchActivationToken();

// The folder of the sockets: $XDG_RUNTIME_DIR, else quorvel-<uid> in the
// temporary folder, created with mode 0700 when missing. Empty, with the
// problem naming the folder, when it cannot be made or is not private.
QString instanceSocketFolder(QString *problem);

// The path of the settings file with every link of the part that exists
// resolved, so that two ways of naming one catalogue give one socket.
QString canonicalSettingsPath(const QString &settingsFile);

// The socket's file name for the user and the settings file:
// "quorvel-<uid>-<hash of the canonical path>".
QString instanceSocketName(uid_t user, const QString &settingsFile);

// Why the folder may not hold the socket: not a folder (a link is none),
// owned by another user, or open to the group or others. Empty when it may.
QString socketFolderProblem(const QString &folder, uid_t user);
// Why an existing socket file may not be used: not a socket, owned by
// another user, or open to the group or others. Empty when it may, or when
// there is no such file.
QString socketFileProblem(const QString &socket, uid_t user);

// The protocol: one line each way, led by its version. Version 1 carries
// the request alone ("QUORVEL/1 pick"), version 2 the request and a token
// ("QUORVEL/2 pick <token>"); a request without a token is sent and taken
// as version 1, so that Quorvels of both versions understand each other.
namespace instance_protocol {
inline constexpr qsizetype MaxTokenLength = 200;
// Lines longer than this are refused unread.
inline constexpr qsizetype MaxLineLength = 256;
// A token travels when it has 1 to MaxTokenLength characters, each printable
// ASCII other than the blank: the line stays one line of known fields, and
// nothing unprintable reaches the compositor.
bool isValidActivationToken(const QByteArray &token);
QByteArray requestLine(const InstanceMessage &message);
// The request of a line, newline included; nothing for any other line.
std::optional<InstanceMessage> parseRequestLine(const QByteArray &line);
// The running Quorvel's answer to a request it took, in either version.
QByteArray answerLine();
} // namespace instance_protocol

struct AskResult {
    enum class Outcome {
        // The running Quorvel took the request.
        Taken,
        // No Quorvel listens at the socket.
        NoInstance,
        // The socket may not be used, or the Quorvel there did not answer in
        // time; problem says which, naming the socket.
        Failed,
    };
    Outcome outcome;
    QString problem;
};

// True when a server of this user accepts connections at the socket.
bool instanceListens(const QString &socket);

// Sends the request to the Quorvel listening at the socket and waits at
// most timeoutMs for its answer. A Quorvel of version 1 hangs up on a
// request with a token: it is asked once more without. Needs no
// application object.
AskResult askRunningInstance(const QString &socket, const InstanceMessage &message, int timeoutMs);
