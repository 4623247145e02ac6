#include "TargetLaunch.h"

#include "support/TestFolder.h"

namespace {

TargetLaunch terminal(const QString &program, const QString &file)
{
    // Ctrl+D ends the reader, and a terminal whose command ends closes.
    return {program,
            {QStringLiteral("-e"), QStringLiteral("/usr/bin/python3"),
             sourcePath(QStringLiteral("tests/desktop/terminal_reader.py")), file},
            file + QStringLiteral(".ready"),
            {QStringLiteral("ctrl+d")}};
}

// gVim reads Debian's system vimrc, which maps Shift+Insert to a paste of
// the primary selection (plain Vim inserts the key's name), and the
// defaults a user without a vimrc gets (file types and their indenting);
// no gvimrc, no viminfo, no swap file.
TargetLaunch gvim(const QString &mode, const QString &file)
{
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("-N"), QStringLiteral("-U"), QStringLiteral("NONE"),
                          QStringLiteral("-i"), QStringLiteral("NONE"), QStringLiteral("-n")};
    if (!mode.isEmpty())
        arguments << QStringLiteral("-c") << mode;
    const QString marker = file + QStringLiteral(".ready");
    arguments << QStringLiteral("-c") << QStringLiteral("call writefile([], '%1')").arg(marker) << file;
    return {QStringLiteral("gvim"), arguments, marker,
            {QStringLiteral("Escape"), QStringLiteral("colon"), QStringLiteral("w"), QStringLiteral("q"),
             QStringLiteral("Return")}};
}

TargetLaunch emacs(const QString &file)
{
    // The command line is worked through in order: the marker is written
    // once the file is visited in its buffer.
    const QString marker = file + QStringLiteral(".ready");
    return {QStringLiteral("emacs"),
            {QStringLiteral("-Q"), file, QStringLiteral("--eval"),
             QStringLiteral("(write-region \"\" nil \"%1\")").arg(marker)},
            marker,
            {QStringLiteral("ctrl+x"), QStringLiteral("ctrl+s"), QStringLiteral("ctrl+x"), QStringLiteral("ctrl+c")}};
}

} // namespace

TargetLaunch targetLaunch(TargetKind kind, const QString &file)
{
    switch (kind) {
    case TargetKind::XTerm:
        return terminal(QStringLiteral("xterm"), file);
    case TargetKind::VteTerminal:
        return terminal(QStringLiteral("sakura"), file);
    case TargetKind::GVimInsertMode:
        return gvim(QStringLiteral("startinsert"), file);
    case TargetKind::GVimNormalMode:
        return gvim({}, file);
    case TargetKind::Emacs:
        return emacs(file);
    case TargetKind::GtkEditor:
        return {QStringLiteral("l3afpad"), {file}, {}, {QStringLiteral("ctrl+s"), QStringLiteral("ctrl+q")}};
    }
    return {};
}
