#include "platform/QtDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace {

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QString titleFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QObject::tr("Error");
    case MessageKind::Warning:
        return QObject::tr("Warning");
    case MessageKind::Information:
        break;
    }
    return QObject::tr("Information");
}

// A Yes/No question that tells its close box apart from No. QMessageBox turns
// a close of the window into a click on its escape button, so the close is
// noted here before that happens.
class QuestionBox final : public QMessageBox {
public:
    explicit QuestionBox(const QString &text)
        : QMessageBox(QMessageBox::Question, QObject::tr("Confirm"), text, QMessageBox::Yes | QMessageBox::No)
    {
        setTextFormat(Qt::PlainText);
        setDefaultButton(QMessageBox::Yes);
        setEscapeButton(QMessageBox::No);
    }

    bool closedWithoutAnswer() const { return m_closedWithoutAnswer; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!clickedButton())
            m_closedWithoutAnswer = true;
        QMessageBox::closeEvent(event);
    }

private:
    bool m_closedWithoutAnswer = false;
};

// A file dialog over the active window that starts in folder (the current
// folder when it is empty). Choosing a file never changes the current folder.
QString chooseFile(QFileDialog::AcceptMode mode, const QString &folder, const QString &initialPath,
                   const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder.isEmpty() ? QDir::currentPath() : folder,
                       filter);
    dialog.setAcceptMode(mode);
    // A name that does not exist yet is accepted in both dialogs; opening
    // one offers to create it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!initialPath.isEmpty())
        dialog.selectFile(QDir::current().absoluteFilePath(initialPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

void QtDialogs::showMessage(MessageKind kind, const QString &text)
{
    QMessageBox box(iconFor(kind), titleFor(kind), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int QtDialogs::askYesNo(const QString &text)
{
    QuestionBox box(text);
    box.exec();
    if (box.closedWithoutAnswer())
        return Answer::Closed;
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    return Answer::No;
}

UnsavedTextChoice QtDialogs::askSaveDiscardCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QObject::tr("Confirm"), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    // QMessageBox takes a close of the window for a click on its escape
    // button, so the close box cancels as Escape does.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Save))
        return UnsavedTextChoice::Save;
    if (box.clickedButton() == box.button(QMessageBox::Discard))
        return UnsavedTextChoice::Discard;
    return UnsavedTextChoice::Cancel;
}

ChangedFileChoice QtDialogs::askReloadOrKeep(const QString &text, const QString &reload, const QString &keepText)
{
    QMessageBox box(QMessageBox::Question, QObject::tr("Confirm"), text, QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    QPushButton *reloadButton = box.addButton(reload, QMessageBox::AcceptRole);
    QPushButton *keepButton = box.addButton(keepText, QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == reloadButton)
        return ChangedFileChoice::Reload;
    if (box.clickedButton() == keepButton)
        return ChangedFileChoice::KeepText;
    return ChangedFileChoice::Cancel;
}

QString QtDialogs::chooseOpenFile(const QString &folder, const QString &filter)
{
    return chooseFile(QFileDialog::AcceptOpen, folder, {}, filter, {});
}

QString QtDialogs::chooseSaveFile(const QString &initialPath, const QString &filter, const QString &defaultSuffix)
{
    return chooseFile(QFileDialog::AcceptSave, {}, initialPath, filter, defaultSuffix);
}

QString QtDialogs::chooseFolder(const QString &folder)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder.isEmpty() ? QDir::currentPath() : folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool QtDialogs::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::setUpPrinter(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    dialog.exec();
}
