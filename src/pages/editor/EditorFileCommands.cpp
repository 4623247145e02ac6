#include "pages/editor/EditorPage.h"

#include "catalogue/CatalogueEntries.h"
#include "catalogue/TemplateFile.h"
#include "core/IniDisk.h"
#include "pages/editor/EditorTextEdit.h"
#include "platform/Services.h"
#include "UMisc/LangCaptionTable.h"
#include "UMisc/UMisc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <sys/stat.h>

// The editor's file commands: open, create, new, save with a backup, save
// under a new name.

namespace {

const QString DefaultSuffix = QStringLiteral("txt");
const QString DefaultBackupExtension = QStringLiteral(".bak");

void showError(const FileError &error)
{
    dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
}

} // namespace

bool EditorPage::MemoOpen(const QString &fileName)
{
    return openFile(fileName) == OpenResult::Opened;
}

EditorPage::OpenResult EditorPage::openFile(const QString &fileName)
{
    EditorText loaded;
    try {
        if (!FileThere(fileName)) {
            const int answer = AskLangMessage(m_loaded.LngFileName, Msg::CreateMissingFileQuestion, fileName, {});
            if (answer == Answer::No)
                return OpenResult::Declined;
            // Without an answer the file is looked for all the same.
            if (answer == Answer::Yes)
                CreateEmptyFile(fileName);
        }
        loaded = readEditorFile(fileName);
    } catch (const FileError &error) {
        // The text keeps its own file: saving it over a file that could not
        // be shown would destroy that file.
        showError(error);
        return OpenResult::Failed;
    }
    m_memoFileName = fileName;
    noteFileOnDisk();
    m_encoding = loaded.encoding;
    m_lineBreaks = loaded.lineBreaks;
    Memo1->setPlainText(loaded.text);
    Memo1->moveCursor(QTextCursor::Start);
    Memo1KeyUp();
    setModified(false);
    showFileState();
    // The page is shown first, so that the editor caption outlasts the
    // caption the page change sets.
    emit showRequested();
    setEditorCaption();
    return OpenResult::Opened;
}

void EditorPage::CreateEmptyFile(const QString &fileName)
{
    if (!createEmptyEditorFile(fileName))
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, Msg::CannotCreateFile, fileName, {});
}

void EditorPage::bbMemoNewClick()
{
    if (!FormCloseQuery())
        return;
    Memo1->clear();
    m_memoFileName = defaultFileName();
    m_encoding = TextEncoding::Utf8;
    m_lineBreaks = LineBreaks::CrLf;
    Memo1KeyUp();
    setEditorCaption();
    setModified(false);
    showFileState();
}

void EditorPage::bbMemoOpenClick()
{
    if (!FormCloseQuery())
        return;
    const QString chosen = dialogs().chooseOpenFile(dialogFolder(), fileFilter());
    if (chosen.isEmpty())
        return;
    // A file the user chose not to create still names where the text goes.
    if (openFile(chosen) == OpenResult::Declined)
        m_memoFileName = chosen;
}

bool EditorPage::bbMemoSaveClick()
{
    if (m_memoFileName.isEmpty() || FileReadOnly(m_memoFileName))
        return bbMemoSaveAsClick();
    if (!mayWriteOverFileOnDisk())
        return false;
    const QString backup = backupFileName(m_memoFileName);
    if (!backupAllowed(m_memoFileName, backup))
        return false;
    TextEncoding written = m_encoding;
    const QByteArray bytes = editorFileBytes(documentText(), m_encoding, m_lineBreaks, &written);
    try {
        saveEditorFile(m_memoFileName, bytes, backup);
    } catch (const FileError &error) {
        showError(error);
        return false;
    }
    m_encoding = written;
    noteFileOnDisk();
    setModified(false);
    showFileState();
    emit saved();
    return true;
}

namespace {

// Whether two looks at a file saw the same content: the same file, of the
// same size, last written at the same moment. A new owner or mode is no
// change of the text.
bool sameContent(const FileStamp &one, const FileStamp &other)
{
    return one.device == other.device && one.inode == other.inode && one.size == other.size
        && one.modified.tv_sec == other.modified.tv_sec && one.modified.tv_nsec == other.modified.tv_nsec;
}

} // namespace

void EditorPage::noteFileOnDisk()
{
    const StatResult now = statFile(QFile::encodeName(m_memoFileName));
    m_fileOnDisk = now.status == FileStatus::Regular ? std::optional(now.stamp) : std::nullopt;
    m_changeAnswered.reset();
}

bool EditorPage::mayWriteOverFileOnDisk()
{
    if (m_memoFileName.isEmpty() || !m_fileOnDisk || m_askingAboutFile)
        return true;
    const StatResult now = statFile(QFile::encodeName(m_memoFileName));
    // A file gone meanwhile is written anew; there is nothing to reload.
    if (now.status != FileStatus::Regular || sameContent(now.stamp, *m_fileOnDisk))
        return true;
    const QScopedValueRollback<bool> asking(m_askingAboutFile, true);
    const QString question = GetLangMessage(m_loaded.LngFileName, Msg::EditorFileChangedOnDisk, m_memoFileName);
    switch (dialogs().askReloadOrKeep(question, GetLangCaption(m_loaded.LngFileName, Cap::Editor::ReloadFromDisk),
                                      GetLangCaption(m_loaded.LngFileName, Cap::Editor::KeepText))) {
    case ChangedFileChoice::Reload:
        openFile(m_memoFileName);
        return false;
    case ChangedFileChoice::KeepText:
        m_fileOnDisk = now.stamp;
        return true;
    case ChangedFileChoice::Cancel:
        m_changeAnswered = now.stamp;
        return false;
    }
    return false;
}

void EditorPage::checkFileOnDisk()
{
    if (m_memoFileName.isEmpty() || !m_fileOnDisk || m_askingAboutFile)
        return;
    const StatResult now = statFile(QFile::encodeName(m_memoFileName));
    if (now.status != FileStatus::Regular || sameContent(now.stamp, *m_fileOnDisk)
        || (m_changeAnswered && sameContent(now.stamp, *m_changeAnswered)))
        return;
    mayWriteOverFileOnDisk();
}

bool EditorPage::bbMemoSaveAsClick()
{
    // A name without a folder (a new text's) is offered in the folder the
    // dialogs start in.
    const QString name = m_memoFileName.isEmpty() ? defaultFileName() : m_memoFileName;
    const bool bare = !name.contains(QLatin1Char('/')) && !QFileInfo::exists(name);
    const QString chosen = dialogs().chooseSaveFile(bare ? QDir(dialogFolder()).filePath(name) : name, fileFilter(),
                                                    DefaultSuffix);
    if (chosen.isEmpty())
        return false;
    const QString previous = m_memoFileName;
    const std::optional<FileStamp> previousOnDisk = m_fileOnDisk;
    m_memoFileName = chosen;
    // Another file chosen to save over is replaced without a question.
    if (chosen != previous)
        m_fileOnDisk.reset();
    setEditorCaption();
    if (bbMemoSaveClick()) {
        // The window names the file the text now belongs to, not the
        // template that the save showed afresh.
        setEditorCaption();
        return true;
    }
    // Not saved: the text still belongs to the file it came from.
    m_memoFileName = previous;
    m_fileOnDisk = previousOnDisk;
    setEditorCaption();
    return false;
}

QString EditorPage::fileFilter() const
{
    const auto kind = [this](const LangCaption &caption, const QString &patterns) {
        return GetLangCaption(m_loaded.LngFileName, caption) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    };
    QStringList templatePatterns;
    try {
        for (const CatalogueEntry &entry : allEntries(CatalogueStore(m_loaded.IniFileName))) {
            const QString suffix = QFileInfo(entry.file).suffix();
            if (!suffix.isEmpty())
                templatePatterns << QStringLiteral("*.") + suffix;
        }
    } catch (const FileError &) {
        // A settings file that cannot be read names no kinds of template.
    }
    templatePatterns.removeDuplicates();
    templatePatterns.sort();
    QStringList filters{kind(Cap::Editor::AllFiles, QStringLiteral("*"))};
    if (!templatePatterns.isEmpty())
        filters << kind(Cap::Editor::TemplateFiles, templatePatterns.join(QLatin1Char(' ')));
    filters << kind(Cap::Editor::TextFiles, QStringLiteral("*.txt"));
    return filters.join(QStringLiteral(";;"));
}

QString EditorPage::dialogFolder() const
{
    const QFileInfo settings(m_loaded.IniFileName);
    if (!m_memoFileName.isEmpty() && QFileInfo(m_memoFileName) == settings)
        return settings.absolutePath();
    return templateFileLocation(m_loaded.TemplatePath, {});
}

QString EditorPage::backupFileName(const QString &fileName) const
{
    // A language file gone (saving before a Reload ends the program) has
    // been reported already; its message 4 counts as missing.
    const QString extension = FileThere(m_loaded.LngFileName)
        ? GetLangMessage(m_loaded.LngFileName, Msg::BackupExtension, {}, {})
        : QString();
    return backupNameOf(fileName, extension.isEmpty() ? DefaultBackupExtension : extension);
}

bool EditorPage::backupAllowed(const QString &fileName, const QString &backup) const
{
    if (mayTakeBackup(fileName, backup, {m_loaded.IniFileName, m_loaded.LngFileName}))
        return true;
    ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::BackupRefused, backup, {});
    return false;
}

void EditorPage::MakeBackupFile(const QString &fileName)
{
    const QString backup = backupFileName(fileName);
    if (backupAllowed(fileName, backup))
        backUpEditorFile(fileName, backup);
}

bool EditorPage::FileReadOnly(const QString &fileName)
{
    const StatResult file = statFile(QFile::encodeName(fileName));
    if (file.status != FileStatus::Regular || (file.stamp.mode & S_IWUSR))
        return false;
    ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::FileReadOnly, fileNamePart(fileName), {});
    return true;
}
