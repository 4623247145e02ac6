#pragma once

#include "catalogue/LoadedSettings.h"
#include "core/text/EditorFile.h"
#include "core/ini/IniDisk.h"
#include "core/text/TextSearch.h"
#include "platform/Dialogs.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class EditorTextEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTextCursor;

// The Editor page: a plain-text editor for template files and the settings
// file, with the file it belongs to, its modified flag and the file and
// print commands. It reads the settings and language file names from the
// loaded settings at the moment of use.
class EditorPage : public QWidget {
    Q_OBJECT
public:
    explicit EditorPage(const LoadedSettings &loaded, QWidget *parent = nullptr);
    ~EditorPage() override;

    // The captions of section Editor of the language file.
    void applyCaptions();

    const QString &currentFile() const { return m_currentFile; }
    bool isModified() const { return m_modified; }
    // Empties the editor without marking it modified.
    void clearEditor();

    // Asks about unsaved text (message 8) before the text is replaced or
    // dropped. True when the caller may go on: nothing unsaved, Discard, or
    // Save with the text saved. False leaves everything as it was.
    bool askAboutUnsavedText();

    // False when the file was not opened: the user declined to create it, or
    // it could not be read (an error box said why). Nothing changes then.
    bool openFile(const QString &fileName);

signals:
    // A file command changed the file the text belongs to: its name, without
    // the folder, for the window's caption.
    void fileShown(const QString &name);
    // A file was opened: the page should become the active one.
    void showRequested();
    // The text was saved to its file.
    void saved();
    // A note for the status bar.
    void statusMessage(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class OpenResult { Opened, Declined, Failed };

    // --- File commands -------------------------------------------------------
    void newFile();
    // Asks for a file and opens it.
    void open();
    // True when the text was saved.
    bool save();
    bool saveAs();
    // True, after a warning, when the file is there and read-only.
    bool warnIfReadOnly(const QString &fileName);
    // Asks whether to reload the file or keep the text when the file was
    // changed on disk since the editor read or saved it; run when the
    // program gets the focus back. A change the user answered is not asked
    // about again.
    void checkFileOnDisk();

    // --- Printing ------------------------------------------------------------
    void print();
    void setUpPrinter();

    // --- Find and Replace: the first occurrence from the start of the text ---
    // Ignores the letter case of the ASCII letters only.
    void find();
    // Keeps the letter case; an empty replacement deletes the occurrence.
    // Works on the selection when it is an occurrence, else on the first
    // one, which message 69 names by its line; the new text is selected.
    void replace();

    // --- Searching from the caret: the keys and Replace all ------------------
    // Letters match in either case unless "Match case" is checked; a search
    // that finds nothing, or goes on round the end of the text, says so in
    // the status bar.
    // Ctrl+F: the find field takes the focus, its text selected.
    void focusFindField();
    // F3 and Enter in the find field: the next occurrence after the caret.
    void findNext();
    // Shift+F3: the occurrence before the caret or selection.
    void findPrevious();
    // Enter in the replace field: replaces the occurrence at the start of
    // the selection or after it, and leaves the caret after the new text.
    void replaceNext();
    // Every occurrence, in one step that the editor's undo takes back.
    void replaceAll();

    // --- The popup menu, opened by a right click into the editor -------------
    void insertDateAndTime();
    void insertAuthorInfo();
    void clearText();
    void selectAll();
    void copy();
    void cut();
    void paste();

    // A text without a file, given the focus, takes the default file name.
    void nameUntitledText();
    void showCaretPosition();

    void createControls();
    void connectHandlers();
    void createPopupMenu();
    // Inserts text at the end of the selection, keeping the selected text,
    // and leaves the caret at the end of that line.
    void insertAtCaret(const QString &text);
    // The cursor over the characters from..from+length of the text.
    QTextCursor occurrence(int from, int length) const;
    // The selected text with LF line breaks, as it goes to the clipboard.
    QString selectedPlainText() const;
    // The nearest occurrence of the find field's text from the offset, by
    // "Match case", going on round the text's end; selects it. False when
    // there is none.
    bool selectNearest(int from, SearchDirection direction);
    Qt::CaseSensitivity searchCase() const;
    OpenResult readIntoEditor(const QString &fileName);
    void setModified(bool modified);
    void setEditorCaption();
    // The file's name (its folder in the tooltip), encoding and line breaks
    // under the text.
    void showFileState();
    // The editor's whole text, its line breaks as paragraph separators; the
    // copy is kept until the text changes, so that a search repeated on the
    // same text (F3, a find after a save) does not copy it again.
    QString documentText() const;
    QString defaultFileName() const;
    // The file dialogs: every file first, then the kinds of template the
    // catalogue holds (by extension) and text files.
    QString fileFilter() const;
    // Where the file dialogs start: the settings file's folder while the
    // text is the settings file, else the template folder.
    QString dialogFolder() const;
    QString backupFileName(const QString &fileName) const;
    // False, with message 35 naming the backup, when saving may not make
    // that name the file's backup.
    bool backupAllowed(const QString &fileName, const QString &backup) const;
    UnsavedTextChoice askSaveDiscardCancel();
    // Whether the file on disk is the one the text was read from or saved
    // to; else asks, and reloads it when the user says so. False: the text
    // is not to be saved over the file now.
    bool mayWriteOverFileOnDisk();
    // Asks about the file changed on disk: reload it, keep the text (the
    // file as it is now becomes the one a save may write over) or neither.
    // True when the text may be saved over the file.
    bool askAboutChangedFile();
    QPrinter &printer();

    const LoadedSettings &m_loaded;
    QString m_currentFile;
    // The text was never read from or saved to a file: m_currentFile holds
    // only the default name, and a save asks for a name.
    bool m_untitled = true;
    bool m_modified = false;
    // How the file of the text was written; a new text is written UTF-8 with CR LF.
    TextEncoding m_encoding = TextEncoding::Utf8;
    LineBreaks m_lineBreaks = LineBreaks::CrLf;
    // The file as the text was read from or saved to it, and a later state
    // of it that the user chose to keep the text over.
    std::optional<FileContent> m_fileOnDisk;
    std::optional<FileStamp> m_changeAnswered;
    bool m_askingAboutFile = false;
    mutable std::optional<QString> m_documentText;
    // One printer for the print and setup dialogs, so a setup carries over;
    // made at the first use, as finding the system's printers takes time.
    std::unique_ptr<QPrinter> m_printer;

    EditorTextEdit *m_editorText = nullptr;
    QCheckBox *m_modifiedCheckBox = nullptr;
    QLabel *m_caretPositionLabel = nullptr;
    QLabel *m_fileNameLabel = nullptr;
    QLabel *m_fileFormatLabel = nullptr;
    QLabel *m_fileLabel = nullptr;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_saveAsButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_printSetupButton = nullptr;
    QLabel *m_findLabel = nullptr;
    QPushButton *m_findButton = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QLabel *m_replaceLabel = nullptr;
    QPushButton *m_replaceButton = nullptr;
    QLineEdit *m_replaceEdit = nullptr;
    QPushButton *m_replaceAllButton = nullptr;
    QCheckBox *m_matchCaseCheckBox = nullptr;
    QMenu *m_editorMenu = nullptr;
};
