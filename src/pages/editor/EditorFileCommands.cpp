#include "pages/editor/EditorPage.h"

#include "catalogue/CatalogueEntries.h"
#include "catalogue/TemplateFile.h"
#include "core/ini/IniDisk.h"
#include "pages/editor/EditorTextEdit.h"
#include "platform/Services.h"
#include "language/CaptionTable.h"
#include "language/Messages.h"
#include "core/Files.h"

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

bool EditorPage::openFile(const QString &fileName)
{
    return readIntoEditor(fileName) == OpenResult::Opened;
}

EditorPage::OpenResult EditorPage::readIntoEditor(const QString &fileName)
{
    EditorText loaded;
    try {
        if (!isExistingFile(fileName)) {
            const int answer = askLanguageMessage(m_loaded.languageFile, Messages::CreateMissingFileQuestion, fileName, {});
            if (answer == Answer::No)
                return OpenResult::Declined;
            // Without an answer the file is looked for all the same.
            if (answer == Answer::Yes && !createEmptyEditorFile(fileName))
                showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::CannotCreateFile, fileName, {});
        }
        loaded = readEditorFile(fileName);
    } catch (const FileError &error) {
        // The text keeps its own file: saving it over a file that could not
        // be shown would destroy that file.
        showError(error);
        return OpenResult::Failed;
    }
    m_currentFile = fileName;
    m_untitled = false;
    m_fileOnDisk = std::move(loaded.onDisk);
    m_changeAnswered.reset();
    m_encoding = loaded.encoding;
    m_lineBreaks = loaded.lineBreaks;
    m_editorText->setPlainText(loaded.text);
    m_editorText->moveCursor(QTextCursor::Start);
    showCaretPosition();
    setModified(false);
    showFileState();
    // The page is shown first, so that the editor caption outlasts the
    // caption the page change sets.
    emit showRequested();
    setEditorCaption();
    return OpenResult::Opened;
}

void EditorPage::newFile()
{
    if (!askAboutUnsavedText())
        return;
    m_editorText->clear();
    m_currentFile = defaultFileName();
    m_untitled = true;
    m_fileOnDisk.reset();
    m_encoding = TextEncoding::Utf8;
    m_lineBreaks = LineBreaks::CrLf;
    showCaretPosition();
    setEditorCaption();
    setModified(false);
    showFileState();
}

void EditorPage::open()
{
    if (!askAboutUnsavedText())
        return;
    const QString chosen = dialogs().chooseOpenFile(dialogFolder(), fileFilter());
    if (chosen.isEmpty())
        return;
    // A file the user chose not to create still names where the text goes.
    if (readIntoEditor(chosen) == OpenResult::Declined) {
        m_currentFile = chosen;
        m_untitled = false;
    }
}

bool EditorPage::save()
{
    if (m_untitled || m_currentFile.isEmpty() || warnIfReadOnly(m_currentFile))
        return saveAs();
    if (!mayWriteOverFileOnDisk())
        return false;
    const QString backup = backupFileName(m_currentFile);
    if (!backupAllowed(m_currentFile, backup))
        return false;
    TextEncoding written = m_encoding;
    const QByteArray bytes = editorFileBytes(documentText(), m_encoding, m_lineBreaks, &written);
    for (;;) {
        std::optional<FileContent> saved;
        try {
            saved = saveEditorFile(m_currentFile, bytes, backup, m_fileOnDisk ? &*m_fileOnDisk : nullptr);
        } catch (const FileError &error) {
            showError(error);
            return false;
        }
        if (saved) {
            m_fileOnDisk = std::move(saved);
            break;
        }
        // Another writer changed the file after the look above.
        if (!askAboutChangedFile())
            return false;
    }
    m_encoding = written;
    m_changeAnswered.reset();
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

bool EditorPage::mayWriteOverFileOnDisk()
{
    if (m_currentFile.isEmpty() || !m_fileOnDisk || m_askingAboutFile)
        return true;
    const StatResult now = statFile(QFile::encodeName(m_currentFile));
    // A file gone meanwhile is written anew; there is nothing to reload.
    if (now.status != FileStatus::Regular || sameContent(now.stamp, m_fileOnDisk->stamp))
        return true;
    return askAboutChangedFile();
}

bool EditorPage::askAboutChangedFile()
{
    // Read before the question, so that keeping the text writes over what
    // the user was asked about and nothing newer.
    std::optional<FileContent> now = readWholeFile(QFile::encodeName(m_currentFile));
    if (!now)
        return true;
    const QScopedValueRollback<bool> asking(m_askingAboutFile, true);
    const QString question = languageMessage(m_loaded.languageFile, Messages::EditorFileChangedOnDisk, m_currentFile);
    switch (dialogs().askReloadOrKeep(question, captionText(m_loaded.languageFile, Captions::Editor::ReloadFromDisk),
                                      captionText(m_loaded.languageFile, Captions::Editor::KeepText))) {
    case ChangedFileChoice::Reload:
        readIntoEditor(m_currentFile);
        return false;
    case ChangedFileChoice::KeepText:
        m_fileOnDisk = std::move(now);
        return true;
    case ChangedFileChoice::Cancel:
        m_changeAnswered = now->stamp;
        return false;
    }
    return false;
}

void EditorPage::checkFileOnDisk()
{
    if (m_currentFile.isEmpty() || !m_fileOnDisk || m_askingAboutFile)
        return;
    const StatResult now = statFile(QFile::encodeName(m_currentFile));
    if (now.status != FileStatus::Regular || sameContent(now.stamp, m_fileOnDisk->stamp)
        || (m_changeAnswered && sameContent(now.stamp, *m_changeAnswered)))
        return;
    mayWriteOverFileOnDisk();
}

bool EditorPage::saveAs()
{
    // A new text's name is offered in the folder the dialogs start in, as is
    // a name without a folder.
    const QString name = m_currentFile.isEmpty() ? defaultFileName() : m_currentFile;
    const bool bare = m_untitled || (!name.contains(QLatin1Char('/')) && !QFileInfo::exists(name));
    const QString chosen = dialogs().chooseSaveFile(bare ? QDir(dialogFolder()).filePath(name) : name, fileFilter(),
                                                    DefaultSuffix);
    if (chosen.isEmpty())
        return false;
    const QString previous = m_currentFile;
    const bool previousUntitled = m_untitled;
    const std::optional<FileContent> previousOnDisk = m_fileOnDisk;
    m_currentFile = chosen;
    m_untitled = false;
    // Another file chosen to save over is replaced without a question.
    if (chosen != previous)
        m_fileOnDisk.reset();
    setEditorCaption();
    if (save()) {
        // The window names the file the text now belongs to, not the
        // template that the save showed afresh.
        setEditorCaption();
        return true;
    }
    // Not saved: the text still belongs to the file it came from.
    m_currentFile = previous;
    m_untitled = previousUntitled;
    m_fileOnDisk = previousOnDisk;
    setEditorCaption();
    return false;
}

QString EditorPage::fileFilter() const
{
    const auto kind = [this](const LanguageCaption &caption, const QString &patterns) {
        return captionText(m_loaded.languageFile, caption) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    };
    QStringList templatePatterns;
    try {
        for (const CatalogueEntry &entry : allEntries(CatalogueStore(m_loaded.settingsFile))) {
            const QString suffix = QFileInfo(entry.file).suffix();
            if (!suffix.isEmpty())
                templatePatterns << QStringLiteral("*.") + suffix;
        }
    } catch (const FileError &) {
        // A settings file that cannot be read names no kinds of template.
    }
    templatePatterns.removeDuplicates();
    templatePatterns.sort();
    QStringList filters{kind(Captions::Editor::AllFiles, QStringLiteral("*"))};
    if (!templatePatterns.isEmpty())
        filters << kind(Captions::Editor::TemplateFiles, templatePatterns.join(QLatin1Char(' ')));
    filters << kind(Captions::Editor::TextFiles, QStringLiteral("*.txt"));
    return filters.join(QStringLiteral(";;"));
}

QString EditorPage::dialogFolder() const
{
    const QFileInfo settings(m_loaded.settingsFile);
    if (!m_currentFile.isEmpty() && QFileInfo(m_currentFile) == settings)
        return settings.absolutePath();
    return templateFileLocation(m_loaded.templateFolder, {});
}

QString EditorPage::backupFileName(const QString &fileName) const
{
    // A language file gone (saving before a Reload ends the program) has
    // been reported already; its message 4 counts as missing.
    const QString extension = isExistingFile(m_loaded.languageFile)
        ? languageMessage(m_loaded.languageFile, Messages::BackupExtension, {}, {})
        : QString();
    return backupNameOf(fileName, extension.isEmpty() ? DefaultBackupExtension : extension);
}

bool EditorPage::backupAllowed(const QString &fileName, const QString &backup) const
{
    if (mayTakeBackup(fileName, backup, {m_loaded.settingsFile, m_loaded.languageFile}))
        return true;
    showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::BackupRefused, backup, {});
    return false;
}

bool EditorPage::warnIfReadOnly(const QString &fileName)
{
    const StatResult file = statFile(QFile::encodeName(fileName));
    if (file.status != FileStatus::Regular || (file.stamp.mode & S_IWUSR))
        return false;
    showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::FileReadOnly, fileNamePart(fileName), {});
    return true;
}
