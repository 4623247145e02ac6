/*
 * Logs what the program asks in boxes or dialogCalls and then answers with the front entry of the
 * matching plan, which is thereby used up. With an empty plan the answer is the declining one, so
 * no question waits for a user. Open, save and folder dialogs draw on the same list of files, so
 * their paths are planned in the order the dialogs come up.
 */
#include "support/ScriptedDialogs.h"

#include "platform/Services.h"

#include <QPrinter>

ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogs(nullptr); }

void ScriptedDialogs::showMessage(MessageKind kind, const QString &text)
{
    boxes.append({Box::Message, kind, text});
}

int ScriptedDialogs::askYesNo(const QString &text)
{
    // A question has no message kind of its own: Information merely fills the field.
    boxes.append({Box::Question, MessageKind::Information, text});
    return m_answers.isEmpty() ? Answer::No : m_answers.takeFirst();
}

UnsavedTextChoice ScriptedDialogs::askSaveDiscardCancel(const QString &text)
{
    boxes.append({Box::SaveDiscardCancel, MessageKind::Information, text});
    return m_choices.isEmpty() ? UnsavedTextChoice::Cancel : m_choices.takeFirst();
}

ChangedFileChoice ScriptedDialogs::askReloadOrKeep(const QString &text, const QString &, const QString &)
{
    boxes.append({Box::ReloadOrKeep, MessageKind::Information, text});
    return m_changedFileChoices.isEmpty() ? ChangedFileChoice::Cancel : m_changedFileChoices.takeFirst();
}

QString ScriptedDialogs::chooseOpenFile(const QString &folder, const QString &filter)
{
    dialogCalls.append({DialogCall::OpenFile, folder, filter, {}});
    // After planFiles({"a.txt", ""}) the first dialog returns a.txt, the second is cancelled, and
    // so is any later one.
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedDialogs::chooseFolder(const QString &folder)
{
    dialogCalls.append({DialogCall::Folder, folder, {}, {}});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedDialogs::chooseSaveFile(const QString &initialPath, const QString &filter, const QString &defaultSuffix)
{
    dialogCalls.append({DialogCall::SaveFile, initialPath, filter, defaultSuffix});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

bool ScriptedDialogs::choosePrinter(QPrinter &printer)
{
    dialogCalls.append({DialogCall::Print, {}, {}, {}});
    const QString pdf = m_printFiles.isEmpty() ? QString() : m_printFiles.takeFirst();
    // A cancelled dialog leaves the printer as it was.
    if (pdf.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
}

void ScriptedDialogs::setUpPrinter(QPrinter &printer)
{
    dialogCalls.append({DialogCall::PrinterSetup, {}, {}, {}});
    // Calling an empty std::function would throw; unlike the plans, this choice stays for later
    // dialogs.
    if (printerSetupChoice)
        printerSetupChoice(printer);
}
