#include "TfrmTemplates.h"

#include "Dialogs.h"
#include "MessageTexts.h"
#include "Options.h"
#include "RegionalFormats.h"
#include "Services.h"
#include "StringGrid.h"
#include "TemplateRendering.h"
#include "TextFile.h"
#include "UMisc.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// Showing the selected template with its placeholders filled in, and copying
// it to the clipboard.

namespace {

// Limits that keep the view from freezing the window while it lays a
// template out: the time grows with the number of lines and with the length
// of the lines it shows. Larger templates are refused with an error box.
constexpr qint64 MaxTemplateBytes = 1024 * 1024;
constexpr qsizetype MaxTemplateLines = 30000;
constexpr qsizetype MaxTemplateLineLength = 65536;

[[noreturn]] void refuse(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Cannot show \"%1\": %2").arg(path, problem).toStdString());
}

// The template file's text; throws FileError naming the file when it cannot
// be read or is too large to show.
QString readTemplateText(const QString &path)
{
    const qint64 size = QFileInfo(path).size();
    if (size > MaxTemplateBytes) {
        refuse(path, QStringLiteral("the template is %1 MB; templates of at most %2 MB are shown.")
                         .arg(double(size) / (1024 * 1024), 0, 'f', 1)
                         .arg(MaxTemplateBytes / (1024 * 1024)));
    }
    return readTextFile(path).text;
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

// The view's whole text with LF line breaks. Unlike toPlainText() it keeps
// non-breaking spaces, so the clipboard gets the template's own characters.
QString viewText(const QPlainTextEdit *view)
{
    QString text = view->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

void TfrmTemplates::sgTemplateTypesClick()
{
    const int row = sgTemplateTypes->Row();
    lblTemplateInfo->setText(NumToStr(sgTemplateTypes->Col()) + QLatin1Char('/') + NumToStr(row) +
                             QStringLiteral(" (") + NumToStr(sgTemplateTypes->RowCount() - 1) + QLatin1Char(')'));
    state.ActTemplateType = sgTemplateTypes->Cells(1, row);
    state.ActTemplateFile = sgTemplateTypes->Cells(2, row);
    showTemplatesCaption();
    SetStatusBar();

    // Absolute, so that an error box names the file wherever it is.
    const QString path =
        QDir::current().absoluteFilePath(toLocalSeparators(templateFilePath(state.TemplatePath, state.ActTemplateFile)));
    // The placeholder names what is missing; it is no part of the text, so
    // nothing of it is copied or pasted.
    mmTemplate->setPlaceholderText(QString());
    if (!FileThere(path)) {
        mmTemplate->clear();
        // A folder, a FIFO or a device in the file's place is there but
        // cannot be shown.
        if (!state.ActTemplateFile.isEmpty()) {
            const DefaultedMessage &why =
                QFileInfo::exists(path) ? TemplateMessages::FileNotShown : TemplateMessages::FileNotFound;
            mmTemplate->setPlaceholderText(defaultedMessage(state.LngFileName, why, path));
        }
        return;
    }
    try {
        const QString text = readTemplateText(path);
        const Options options = readOptions(state.IniFileName);
        const TemplateSettings settings{options.name, options.eMail, options.webSite, options.dateSwitch,
                                        options.timeSwitch};
        const QString rendered = renderTemplate(text, templateValues(settings, regionalShortDate(), regionalLongTime()));
        const TextShape shape = shapeOf(rendered);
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
        mmTemplate->setPlainText(rendered);
    } catch (const FileError &error) {
        // The view would otherwise go on showing another entry's text under
        // this entry's caption, and the clipboard button would copy that.
        mmTemplate->clear();
        mmTemplate->setPlaceholderText(defaultedMessage(state.LngFileName, TemplateMessages::FileNotShown, path));
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
}

void TfrmTemplates::ReplaceDialog1Replace(const QString &findText, const QString &replaceText)
{
    const qsizetype at = findFirst(viewText(mmTemplate), findText);
    if (at < 0)
        return;
    // Offsets in the LF-joined text are positions in the document: each line
    // break counts as one.
    QTextCursor cursor(mmTemplate->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + findText.size()), QTextCursor::KeepAnchor);
    cursor.insertText(replaceText);
    mmTemplate->setTextCursor(cursor);
}

void TfrmTemplates::bbTemplateToClipboardClick()
{
    // Shown afresh, so that the date, the time and the author data are those
    // of this moment, not of the moment the entry was selected. The reader
    // keeps the place they scrolled to.
    const int line = mmTemplate->verticalScrollBar()->value();
    const int column = mmTemplate->horizontalScrollBar()->value();
    sgTemplateTypesClick();
    mmTemplate->selectAll();
    mmTemplate->verticalScrollBar()->setValue(line);
    mmTemplate->horizontalScrollBar()->setValue(column);
    const QString text = viewText(mmTemplate);
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    statusBar()->showMessage(defaultedMessage(state.LngFileName, TemplateMessages::CopiedToClipboard),
                             StatusMessageTimeout);
}
