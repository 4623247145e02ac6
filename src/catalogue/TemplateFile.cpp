/*
 * Turns an entry's file name into filled-in text or a reason why there is none. The name is joined
 * to the template folder and checked, then the file is read under a byte limit, decoded, filled in
 * with values from the settings file and measured against the line limits. Failures inside the
 * reading and rendering steps travel as FileError; renderEntry turns them into a result, while
 * callers of renderTemplateFile must catch them.
 */
#include "catalogue/TemplateFile.h"

#include "catalogue/Options.h"
#include "core/Files.h"
#include "core/text/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

[[noreturn]] void refuse(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Cannot show \"%1\": %2").arg(path, problem).toStdString());
}

QString readTemplateText(const QString &path)
{
    // The size the file claims spares reading a large one; the bytes read
    // decide, since a file of /proc claims none.
    const qint64 size = QFileInfo(path).size();
    // A file of exactly MaxTemplateBytes passes here and below; only a larger one is refused. The
    // size is shown with one decimal, so 1.5 * 1024 * 1024 bytes reads as "1.5 MB".
    if (size > MaxTemplateBytes) {
        refuse(path, QStringLiteral("the template is %1 MB; templates of at most %2 MB are shown.")
                         .arg(double(size) / (1024 * 1024), 0, 'f', 1)
                         .arg(MaxTemplateBytes / (1024 * 1024)));
    }
    const QByteArray bytes = readFileBytesUpTo(path, MaxTemplateBytes);
    if (bytes.size() > MaxTemplateBytes) {
        refuse(path, QStringLiteral("the template holds more than %1 MB; templates of at most %1 MB are shown.")
                         .arg(MaxTemplateBytes / (1024 * 1024)));
    }
    return decodeText(bytes).text;
}

struct TextShape {
    qsizetype lines = 0;
    qsizetype longestLine = 0;
};

// The lines of a text with LF line breaks (a final line break ends the last
// line, it starts no new one) and the length of the longest.
TextShape shapeOf(const QString &text)
{
    TextShape shape;
    qsizetype lineStart = 0;
    // For "ab\n\nc" the breaks at 2 and 3 give lines of length 2 and 0, and the rest after the
    // loop gives one of length 1: 3 lines, longest 2. An empty text has 0 lines.
    for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0; at = text.indexOf(QLatin1Char('\n'), lineStart)) {
        shape.longestLine = std::max(shape.longestLine, at - lineStart);
        ++shape.lines;
        lineStart = at + 1;
    }
    if (lineStart < text.size()) {
        shape.longestLine = std::max(shape.longestLine, text.size() - lineStart);
        ++shape.lines;
    }
    return shape;
}

} // namespace

QString templateFileLocation(const QString &templateDir, const QString &fileName)
{
    // A relative template folder is resolved against the current folder at the time of the call,
    // so the result changes if the program changes folder; an absolute one is kept.
    return QDir::current().absoluteFilePath(toLocalSeparators(templateFilePath(templateDir, fileName)));
}

bool leavesTemplateFolder(const QString &fileName)
{
    qsizetype depth = 0;
    // The depth is tested after each part, not at the end: "../x" finishes at 0 but passes through
    // -1. "a/../../x" goes 1, 0, -1 and is reported, while "a/../x" goes 1, 0, 1 and is not. Empty
    // parts and "." leave the depth alone.
    for (const QString &part : toLocalSeparators(fileName).split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            --depth;
        else if (!part.isEmpty() && part != QLatin1String("."))
            ++depth;
        if (depth < 0)
            return true;
    }
    return false;
}

TemplateValues currentTemplateValues(const QString &iniFileName, const QString &date, const QString &time)
{
    const Options options = readOptions(iniFileName);
    // The values are matched by position and all are strings, so a changed field order in
    // TemplateSettings would still compile and mix them up.
    const TemplateSettings settings{options.name, options.eMail, options.webSite, options.dateSwitch,
                                    options.timeSwitch};
    return templateValues(settings, date, time);
}

RenderedTemplate renderTemplateFile(const QString &path, const TemplateValues &values)
{
    RenderedTemplate rendered;
    rendered.text = renderTemplate(readTemplateText(path), values);
    // Measured after the placeholders are filled in, because a long value can lengthen a line past
    // the limit. The lengths count QChar units, so a character outside the basic plane counts as
    // 2.
    const TextShape shape = shapeOf(rendered.text);
    if (shape.lines > MaxTemplateLines) {
        refuse(path, QStringLiteral("the template has %1 lines; templates of at most %2 lines are shown.")
                         .arg(shape.lines)
                         .arg(MaxTemplateLines));
    }
    if (shape.longestLine > MaxTemplateLineLength) {
        refuse(path, QStringLiteral("the template has a line of %1 characters; lines of at most %2 characters "
                                    "are shown.")
                         .arg(shape.longestLine)
                         .arg(MaxTemplateLineLength));
    }
    rendered.longestLine = shape.longestLine;
    return rendered;
}

EntryText renderEntry(const LoadedSettings &loaded, const QString &templateFile, const QString &date,
                      const QString &time)
{
    EntryText entry;
    // Set before the checks, so that the path is there for messages whichever problem is found.
    entry.path = templateFileLocation(loaded.templateFolder, templateFile);
    // The empty name comes first, as its path would be the template folder itself and would be
    // reported as something other than a file. The name is then judged before the disk is asked
    // about the path.
    if (templateFile.isEmpty()) {
        entry.problem = EntryTextProblem::NoFile;
    } else if (leavesTemplateFolder(templateFile)) {
        entry.problem = EntryTextProblem::OutsideTemplateFolder;
    } else if (!isExistingFile(entry.path)) {
        entry.problem = QFileInfo::exists(entry.path) ? EntryTextProblem::NotAFile : EntryTextProblem::NotFound;
    } else {
        try {
            // The settings file is read again for each rendering, so edited author data takes
            // effect at once. Only FileError becomes a problem value; other exceptions pass on to
            // the caller.
            entry.text = renderTemplateFile(entry.path, currentTemplateValues(loaded.settingsFile, date, time)).text;
        } catch (const FileError &error) {
            entry.problem = EntryTextProblem::Unreadable;
            entry.error = QString::fromUtf8(error.what());
        }
    }
    return entry;
}
