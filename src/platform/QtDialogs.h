/*
 * Implements the Dialogs interface with Qt's widgets; it holds no state, as a box or dialog lives
 * only for the call that shows it.
 */
#pragma once

#include "platform/Dialogs.h"

// The real message boxes and dialogs, modal.
class QtDialogs final : public Dialogs {
public:
    void showMessage(MessageKind kind, const QString &text) override;
    // Gives Answer::Closed when the close box ended the question, otherwise Yes or No.
    int askYesNo(const QString &text) override;
    UnsavedTextChoice askSaveDiscardCancel(const QString &text) override;
    ChangedFileChoice askReloadOrKeep(const QString &text, const QString &reload, const QString &keepText) override;
    QString chooseOpenFile(const QString &folder, const QString &filter) override;
    QString chooseFolder(const QString &folder) override;
    QString chooseSaveFile(const QString &initialPath, const QString &filter, const QString &defaultSuffix) override;
    bool choosePrinter(QPrinter &printer) override;
    void setUpPrinter(QPrinter &printer) override;
};
