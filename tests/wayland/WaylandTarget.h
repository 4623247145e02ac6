#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <ostream>

class TestFolder;

// A native Wayland program that the tests paste into, on the compositor of
// the test run, writing what it received to a file: a Qt text field, or the
// foot terminal running a reader of what the terminal sends.
class WaylandTarget {
public:
    enum class Kind { Qt, Foot };
    friend void PrintTo(Kind kind, std::ostream *out) { *out << (kind == Kind::Qt ? "Qt" : "foot"); }

    WaylandTarget(const TestFolder &folder, Kind kind, const QString &title);
    ~WaylandTarget();
    WaylandTarget(const WaylandTarget &) = delete;
    WaylandTarget &operator=(const WaylandTarget &) = delete;

    QString title() const { return m_title; }
    // What the program received so far.
    QString received() const;
    // Waits until it received exactly text; returns what it holds.
    QString waitFor(const QString &text) const;
    // Makes it the active window through the compositor's own command.
    void activate() const;

private:
    QString m_title;
    QString m_output;
    QProcess m_process;
};
