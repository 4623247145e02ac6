#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Runs the Qt event loop (the clipboard is served from it) until the
// condition holds or timeoutMs have passed; false on time-out.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs);

// Runs a tool to its end, bounded, and gives its standard output, trimmed.
// ok tells whether it ran and exited with status 0.
QString runTool(const QString &program, const QStringList &arguments, bool *ok = nullptr, int timeoutMs = 20000);

// The first visible window of the process whose title matches the pattern
// (xdotool's --name), waiting for it at most timeoutMs.
std::optional<QString> waitForWindow(qint64 pid, const QString &titlePattern, int timeoutMs = 20000);
