#pragma once

#include "FrameFixture.h"
#include "support/WindowControls.h"
#include "QtPrinters.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

// The exit status of an event loop that nothing ended.
constexpr int StillRunning = 7;

// Clicks Reload inside the running event loop and returns the loop's exit
// status: the program's, or StillRunning when nothing ended it.
inline int exitStatusAfterReload(MainWindow &form)
{
    QTimer::singleShot(0, &form, [&form] { ui(form).reloadButton()->click(); });
    QTimer::singleShot(500, &form, [] { QApplication::exit(StillRunning); });
    return QApplication::exec();
}

// A main window whose Editor page is driven through its buttons, commands
// and keys, over a language file with the editor's messages.
class EditorTest : public FrameTest {
protected:
    // backupExtension: message 4; none leaves it out.
    static QByteArray editorMessages(const char *backupExtension = ".bak")
    {
        return "[Messages]\r\n"
               "2=No settings file '%s'.\r\n"
               "3=Cannot create '%s'.\r\n"
               + (backupExtension ? "4=" + QByteArray(backupExtension) + "\r\n" : QByteArray()) +
               "7=Cannot find '%s'.\r\n"
               "8=Save the changes of '%s'?\r\n"
               "9=(no file)\r\n"
               "10=NewFile.txt\r\n"
               "11=Create '%s'?\r\n"
               "15=The file '%s' is read-only.\r\n";
    }

    void SetUp() override { ASSERT_TRUE(start(settings(), editorMessages())); }

    EditorPage &page() const { return *ui(form).editorPage(); }
    QString editorContent() const { return editor()->toPlainText(); }
    QString curPos() const { return control<QLabel>("caretPositionLabel")->text(); }
    Qt::CheckState modifiedBox() const { return control<QCheckBox>("modifiedCheckBox")->checkState(); }
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(name); }
    bool editorIsActive() const { return ui(form).pages()->currentWidget() == ui(form).editorPage(); }

    // Writes a file into the test folder and opens it in the editor.
    QString open(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.write(name, bytes);
        EXPECT_TRUE(page().openFile(path)) << name.toStdString();
        return path;
    }

    // Triggers one of the page's commands, as its button or key does.
    void trigger(const char *action) const { control<QAction>(action)->trigger(); }
    // Save and Save As; true when the text counts as saved afterwards.
    bool save() const
    {
        trigger("saveAction");
        return !page().isModified();
    }
    bool saveAs() const
    {
        trigger("saveAsAction");
        return !page().isModified();
    }
    // Find and Replace with these texts in their fields.
    void find(const QString &findText) const
    {
        control<QLineEdit>("findEdit")->setText(findText);
        trigger("findAction");
    }
    void replace(const QString &findText, const QString &replaceText) const
    {
        control<QLineEdit>("findEdit")->setText(findText);
        control<QLineEdit>("replaceEdit")->setText(replaceText);
        trigger("replaceAction");
    }
    // The user comes back to the program from another one.
    static void comeBack() { emit qGuiApp->applicationStateChanged(Qt::ApplicationActive); }

    // Types text at the caret, as the user does.
    void type(const QString &text) const { editor()->insertPlainText(text); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ScriptedDialogs::Box &box : boxes.boxes)
            texts << box.text;
        return texts;
    }

    template <typename Widget>
    Widget *control(const char *name) const
    {
        auto *widget = ui(form).editorPage()->findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};
