#pragma once

#include "controls/StringGrid.h"
#include "main_window/MainWindow.h"
#include "support/TestFolder.h"
#include "support/WindowControls.h"

// Makes the window's chosen entry one whose template file holds the text: a
// send shows it afresh and takes what the view then holds.
inline void selectSentTemplate(MainWindow &form, const TestFolder &folder, const QString &text)
{
    folder.write(QStringLiteral("Template/sent.txt"), text.toUtf8());
    StringGrid *grid = ui(form).entryGrid();
    grid->setGridColCount(3);
    grid->setGridRowCount(2);
    grid->setCells(1, 1, QStringLiteral("Sent"));
    grid->setCells(2, 1, QStringLiteral("sent.txt"));
    form.showCurrentEntry();
}
