#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>

#include <functional>

class QPrinter;

// Records every box and dialog the program shows and answers them from a
// plan. Installed for the lifetime of the object.
class ScriptedDialogs final : public Dialogs {
public:
    struct Box {
        enum Type { Message, Question, SaveDiscardCancel, ReloadOrKeep } type;
        MessageKind kind;
        QString text;
    };

    // A file, print or printer setup dialog as it was asked for.
    struct DialogCall {
        enum Type { OpenFile, SaveFile, Folder, Print, PrinterSetup } type;
        QString initialPath; // for the open and folder dialogs: the folder they start in
        QString filter;
        QString defaultSuffix;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void showMessage(MessageKind kind, const QString &text) override;
    int askYesNo(const QString &text) override;
    UnsavedTextChoice askSaveDiscardCancel(const QString &text) override;
    ChangedFileChoice askReloadOrKeep(const QString &text, const QString &reload, const QString &keepText) override;
    QString chooseOpenFile(const QString &folder, const QString &filter) override;
    QString chooseFolder(const QString &folder) override;
    QString chooseSaveFile(const QString &initialPath, const QString &filter, const QString &defaultSuffix) override;
    // Sets the printer to PDF output into the next planned file, as a user
    // choosing "Print to file" does.
    bool choosePrinter(QPrinter &printer) override;
    void setUpPrinter(QPrinter &printer) override;

    // Answers for the next questions, in order; once used up, questions are
    // answered with Answer::No.
    void planAnswers(QList<int> answers) { m_answers = std::move(answers); }
    // Choices for the next questions about unsaved text, in order; once used
    // up, they are cancelled.
    void planChoices(QList<UnsavedTextChoice> choices) { m_choices = std::move(choices); }
    // Choices for the next questions about a file changed on disk, in
    // order; once used up, they are cancelled.
    void planChangedFileChoices(QList<ChangedFileChoice> choices) { m_changedFileChoices = std::move(choices); }
    // Paths the next open, save and folder dialogs return, in order; an empty path,
    // or none left, cancels the dialog.
    void planFiles(QList<QString> paths) { m_files = std::move(paths); }
    // PDF files the next print dialogs print to; an empty name, or none
    // left, cancels the dialog.
    void planPrintFiles(QList<QString> pdfPaths) { m_printFiles = std::move(pdfPaths); }
    // What the user chooses in the next printer setup dialogs.
    std::function<void(QPrinter &)> printerSetupChoice;

    QList<Box> boxes;
    QList<DialogCall> dialogCalls;

private:
    QList<int> m_answers;
    QList<UnsavedTextChoice> m_choices;
    QList<ChangedFileChoice> m_changedFileChoices;
    QList<QString> m_files;
    QList<QString> m_printFiles;
};
