#pragma once

#include <QString>

class QPrinter;

// The kinds of message box the program shows.
enum class MessageKind { Error, Warning, Information };

// Answers of a Yes/No question, with the numbers the handlers compare against.
namespace Answer {
constexpr int None = 0;    // no question could be asked
constexpr int Closed = 2;  // the box was closed by its close box
constexpr int Yes = 6;
constexpr int No = 7;      // also Escape
}

// Answers of the question about unsaved text.
enum class UnsavedTextChoice {
    Save,
    Discard,
    Cancel  // also Escape and the close box: nothing changes
};

// Answers of the question about a file changed on disk behind the editor.
enum class ChangedFileChoice {
    Reload,    // the file as it is on disk replaces the text
    KeepText,  // the text stays, and saving it writes over the file
    Cancel     // also Escape and the close box: nothing changes
};

// Every modal box and dialog the program shows goes through this interface,
// so that tests can script the answers and record what was shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A box with one OK button; returns when the user has closed it.
    virtual void showMessage(MessageKind kind, const QString &text) = 0;

    // A Yes/No question with Yes as the default button; returns an Answer value.
    virtual int askYesNo(const QString &text) = 0;

    // The question about unsaved text, with Save, Discard and Cancel buttons
    // and Save as the default button.
    virtual UnsavedTextChoice askSaveDiscardCancel(const QString &text) = 0;

    // The question about a file changed on disk, with buttons captioned
    // reload and keepText and a Cancel button, which is the default.
    virtual ChangedFileChoice askReloadOrKeep(const QString &text, const QString &reload, const QString &keepText) = 0;

    // Open dialog that starts in folder; the chosen path, or an empty string
    // when the user cancels.
    virtual QString chooseOpenFile(const QString &folder, const QString &filter) = 0;
    // Save dialog opened on initialPath; a name typed without an extension gets
    // defaultSuffix; the chosen path, or an empty string when the user cancels.
    virtual QString chooseSaveFile(const QString &initialPath, const QString &filter,
                                   const QString &defaultSuffix) = 0;
    // Folder dialog that starts in folder; the chosen folder, or an empty
    // string when the user cancels.
    virtual QString chooseFolder(const QString &folder) = 0;
    // Print dialog for printer; false when the user cancels.
    virtual bool choosePrinter(QPrinter &printer) = 0;
    // Printer setup dialog for printer.
    virtual void setUpPrinter(QPrinter &printer) = 0;
};
