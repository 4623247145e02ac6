#include "TfrmTemplates.h"

#include "Dialogs.h"
#include "RegionalFormats.h"
#include "Services.h"
#include "StringGrid.h"
#include "TemplateFile.h"
#include "TemplateRendering.h"
#include "TextFile.h"
#include "UMisc.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

// Showing the selected template with its placeholders filled in, and copying
// it to the clipboard.

namespace {

// Wrapping a line at word boundaries takes time that grows with the square of
// its longest word; a view with longer lines wraps anywhere instead.
constexpr qsizetype MaxWordWrappedLine = 10000;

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
    const QString path = templateFileLocation(state.TemplatePath, state.ActTemplateFile);
    if (!FileThere(path)) {
        mmTemplate->clear();
        return;
    }
    try {
        const RenderedTemplate rendered = renderTemplateFile(
            path, currentTemplateValues(state.IniFileName, regionalShortDate(), regionalLongTime()));
        mmTemplate->setWordWrapMode(rendered.longestLine > MaxWordWrappedLine
                                        ? QTextOption::WrapAnywhere
                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
        mmTemplate->setPlainText(rendered.text);
    } catch (const FileError &error) {
        // The view would otherwise go on showing another entry's text under
        // this entry's caption, and the clipboard button would copy that.
        mmTemplate->clear();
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
    mmTemplate->selectAll();
    const QString text = viewText(mmTemplate);
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
}
