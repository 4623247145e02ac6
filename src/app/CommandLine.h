#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Options begin with "--" and may stand
// anywhere; they are taken off before the main window sees the rest, so that
// "/c" still has to be the first of the remaining arguments. A bare "--" ends
// the options: everything after it is passed on as it stands.
struct CommandLine {
    enum class Request { Run, Pick, Help, Version, UnknownOption, MissingValue, RepeatedOption, Print, List };

    Request request = Request::Run;
    // Work in the user's own folder instead of the current folder.
    bool userFolder = false;
    // The first option not understood, or the option whose value is
    // missing, or the option given twice that may be given once, for the
    // error message.
    QString optionAtFault;
    // --print: the entry named as AutoCopy names one ("Letters.2").
    QString entryName;
    // The arguments the main window gets.
    QStringList programArguments;

    // True when this start is a window of its own beside a running Quorvel
    // on the same catalogue: "/c" copies at start, which the running window
    // would not do. Every other window start goes to the running one.
    bool runsAlone() const;
};

// arguments: the command line without the program's own name.
CommandLine parseCommandLine(const QStringList &arguments);

// The arguments of main() after the program's own name.
QStringList argumentsWithoutProgramName(int argc, char **argv);

// The text of --help.
QString usageText();
// The text of --version.
QString versionText();
