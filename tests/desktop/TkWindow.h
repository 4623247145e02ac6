#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class TestFolder;

// Tools of the desktop tests: X11 tools run to their end, and Tk windows of
// another program that the tests paste into.

// Runs the tool and gives its output, trimmed; a failure of the test when
// the tool fails.
QString run(const QString &program, const QStringList &arguments);
QString xdotool(const QStringList &arguments);

// A pattern for xdotool's search that matches the whole title. xdotool may
// see a title in another encoding, so any run of bytes stands for a
// character outside ASCII.
QString titlePattern(const QString &title);

// A Tk window with a text field, run as a program of its own.
class TkWindow {
public:
    TkWindow(const TestFolder &folder, const QString &title, const QString &name);
    ~TkWindow();
    TkWindow(const TkWindow &) = delete;
    TkWindow &operator=(const TkWindow &) = delete;

    // The X window of the client, for xdotool; among several windows of the
    // same title the one that is not in except.
    QString id(const QStringList &except = {}) const;
    // The window manager's frame around the window: its ancestor just below
    // the root window.
    QString frame() const;
    // What the text field holds now.
    QString received() const;
    // Waits until the text field holds exactly text; returns what it holds.
    QString waitFor(const QString &text) const;
    // Ends the program: its window is gone.
    void close();

private:
    QString m_title;
    QString m_output;
    QProcess m_process;
};
