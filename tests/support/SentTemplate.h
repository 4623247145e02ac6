#pragma once

#include "main_window/MainWindow.h"
#include "paste/PasteSelections.h"
#include "support/TestFolder.h"
#include "support/WindowControls.h"

#include <QTest>

// Makes the window's chosen entry one whose template file holds the text: a
// send shows it afresh and takes what the view then holds.
inline void selectSentTemplate(MainWindow &form, const TestFolder &folder, const QString &text)
{
    folder.write(QStringLiteral("Template/sent.txt"), text.toUtf8());
    ui(form).typeEntries({{QStringLiteral("Sent"), QStringLiteral("sent.txt")}});
    ui(form).templatesPage()->showCurrentEntry();
}

// A paste is refused until the one before gave the selections back: a test
// that pastes again waits for that first.
inline bool waitUntilTheLastPasteIsOver()
{
    return QTest::qWaitFor([] { return !PasteSelections::giveBackPending(); }, 3000);
}
