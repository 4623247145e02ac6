#pragma once

#include "pages/editor/EditorPage.h"
#include "support/WindowControls.h"
#include "support/FakeDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

// A main window over settings and language files written into a fresh
// current folder, with scripted boxes and a desktop without windows.
class FrameTest : public ::testing::Test {
protected:
    // A small catalogue: one development type with two entries.
    static QByteArray settings(const QByteArray &options = {})
    {
        return "[Options]\r\n" + options +
               "[DevTypes]\r\nNumber=1\r\nStandard=1\r\nDevType1=Letters\r\n"
               "[Letters]\r\nNumber=2\r\nComment=Letters\r\n"
               "Template1=Letter#letter.txt\r\nTemplate2=Note#note.txt\r\n";
    }

    static QByteArray messages()
    {
        return "[Messages]\r\n"
               "8=Save the changes of '%s'?\r\n"
               "9=(no file)\r\n"
               "16=Cannot write '%s'.\r\n";
    }

    // Writes quorvel.ini and quorvel.lng and starts the window on them.
    bool start(const QByteArray &settingsBytes = settings(), const QByteArray &languageBytes = messages())
    {
        folder.write(QStringLiteral("quorvel.ini"), settingsBytes);
        folder.write(QStringLiteral("quorvel.lng"), languageBytes);
        return startWithFilesAsTheyAre();
    }

    bool startWithFilesAsTheyAre()
    {
        form = std::make_unique<MainWindow>();
        return form->start();
    }

    // The editor of the Editor page.
    QPlainTextEdit *editor() const
    {
        return ui(form).editorPage()->findChild<QPlainTextEdit *>(QStringLiteral("editorText"));
    }

    TestFolder folder;
    ScriptedDialogs boxes;
    FakeDesktop desktop;
    std::unique_ptr<MainWindow> form;
};
