#include "pages/editor/EditorPage.h"

#include "controls/Commands.h"
#include "controls/FormBuilders.h"
#include "catalogue/Options.h"
#include "core/LineBreaks.h"
#include "pages/editor/EditorTextEdit.h"
#include "core/RegionalFormats.h"
#include "UMisc/LangCaptionTable.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTextCursor>

// The editor's popup menu pmEditor, opened by a right click into the editor:
// inserting the date and the author data, clearing, selecting, and the
// clipboard commands.

namespace {

QString orDefaultAuthor(const QString &value)
{
    return value.isEmpty() ? DefaultAuthorName : value;
}

} // namespace

void EditorPage::createPopupMenu()
{
    pmEditor = named(new QMenu(this), "pmEditor");
    struct Item {
        const char *name;
        const char *caption; // empty: a separator
        void (EditorPage::*handler)();
    };
    const Item items[] = {
        {"EditorPopUpInsertDateandTime", PopupCaption::InsertDateAndTime, &EditorPage::EditorPopUpInsertDateandTimeClick},
        {"EditorPopUpInsertAuthorinfo", PopupCaption::InsertAuthorInfo, &EditorPage::EditorPopUpInsertAuthorinfoClick},
        {"N1", "", nullptr},
        {"EditorPopUpClear", PopupCaption::ClearMemo, &EditorPage::EditorPopUpClearClick},
        {"EditorPopUpSelectAll", PopupCaption::SelectAll, &EditorPage::EditorPopUpSelectAllClick},
        {"N2", "", nullptr},
        {"EditorPopUpCopyClipboard", PopupCaption::CopyClipboard, &EditorPage::EditorPopUpCopyClipboardClick},
        {"EditorPopUpCutClipboard", PopupCaption::CutClipboard, &EditorPage::EditorPopUpCutClipboardClick},
        {"EditorPopUpPasteClipboard", PopupCaption::PasteClipboard, &EditorPage::EditorPopUpPasteClipboardClick},
        {"N3", "", nullptr},
        // Listed, but without a command.
        {"EditorPopUpSendText", PopupCaption::SendText, nullptr},
    };
    for (const Item &item : items) {
        const QString name = QString::fromLatin1(item.name);
        if (!*item.caption) {
            pmEditor->addSeparator()->setObjectName(name);
            continue;
        }
        std::function<void()> handler;
        if (item.handler)
            handler = [this, run = item.handler] { (this->*run)(); };
        pmEditor->addAction(createCommand(this, name, QString::fromLatin1(item.caption), std::move(handler)));
    }
    connect(pmEditor, &QMenu::aboutToShow, this, guarded([this] { pmEditorPopup(); }));

    // The menu takes the place of the editor's own context menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, pmEditor,
            [this](const QPoint &pos) { pmEditor->popup(Memo1->viewport()->mapToGlobal(pos)); });
}

void EditorPage::pmEditorPopup()
{
    // Opening the menu changes nothing: every item is always enabled.
}

void EditorPage::insertAtCaret(const QString &text)
{
    const std::optional<QString> accepted = Memo1->acceptedText(text);
    if (!accepted)
        return;
    QTextCursor cursor = Memo1->textCursor();
    cursor.setPosition(cursor.selectionEnd());
    cursor.beginEditBlock();
    cursor.insertText(*accepted);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::EndOfBlock);
    Memo1->setTextCursor(cursor);
}

void EditorPage::EditorPopUpInsertDateandTimeClick()
{
    insertAtCaret(regionalShortDate());
}

void EditorPage::EditorPopUpInsertAuthorinfoClick()
{
    const Options options = readOptions(m_loaded.IniFileName);
    const QString blank = QStringLiteral(" ");
    insertAtCaret(orDefaultAuthor(options.name) + blank + orDefaultAuthor(options.eMail) + blank + regionalShortDate()
                  + blank);
}

void EditorPage::EditorPopUpClearClick()
{
    Memo1->setFocus();
    Memo1->selectAll();
    QTextCursor cursor = Memo1->textCursor();
    if (!cursor.hasSelection())
        return;
    // Removed through the cursor rather than clear(), so that the editor's
    // undo can still bring the text back.
    cursor.removeSelectedText();
    Memo1->setTextCursor(cursor);
    setModified(true);
}

void EditorPage::EditorPopUpSelectAllClick()
{
    Memo1->selectAll();
}

QString EditorPage::selectedPlainText() const
{
    QString text = paragraphsAsLineBreaks(Memo1->textCursor().selectedText());
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void EditorPage::EditorPopUpCopyClipboardClick()
{
    if (Memo1->textCursor().hasSelection())
        QGuiApplication::clipboard()->setText(selectedPlainText());
}

void EditorPage::EditorPopUpCutClipboardClick()
{
    QTextCursor cursor = Memo1->textCursor();
    if (!cursor.hasSelection())
        return;
    QGuiApplication::clipboard()->setText(selectedPlainText());
    cursor.removeSelectedText();
    Memo1->setTextCursor(cursor);
}

void EditorPage::EditorPopUpPasteClipboardClick()
{
    Memo1->paste();
}
