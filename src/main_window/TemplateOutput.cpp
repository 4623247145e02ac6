#include "main_window/TfrmTemplates.h"

#include "platform/Dialogs.h"
#include "main_window/MessageTexts.h"
#include "platform/RegionalFormats.h"
#include "platform/Services.h"
#include "controls/StringGrid.h"
#include "catalogue/TemplateFile.h"
#include "catalogue/TemplateRendering.h"
#include "core/TextFile.h"
#include "UMisc/UMisc.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>

// Showing the selected template with its placeholders filled in, and copying
// it to the clipboard.

namespace {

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
        const RenderedTemplate rendered = renderTemplateFile(
            path, currentTemplateValues(state.IniFileName, regionalShortDate(), regionalLongTime()));
        mmTemplate->setPlainText(rendered.text);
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
