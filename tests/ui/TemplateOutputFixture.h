#pragma once

// The main window with a settings file and templates in a fresh test folder,
// its grid filled directly, and a clipboard that holds a marker text.

#include "QtPrinters.h"
#include "support/WindowControls.h"
#include "support/ScriptedDialogs.h"
#include "controls/StringGrid.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

class TemplateOutputFixture : public ::testing::Test {
protected:
    static inline const QString Marker = QStringLiteral("clipboard marker");

    void SetUp() override
    {
        QGuiApplication::clipboard()->setText(Marker);
        writeSettings("Name=Ann\r\nEMail=ann@mail.test\r\nWebSite=ann.test\r\n");
    }

    // [Options] with the given lines.
    void writeSettings(const QByteArray &optionLines)
    {
        iniPath = folder.write(QStringLiteral("quorvel.ini"), "[Options]\r\n" + optionLines);
    }

    // A window whose grid lists the entries (type, file) of development type Letters.
    void open(const std::vector<std::pair<QString, QString>> &entries, const QStringList &arguments = {})
    {
        form = std::make_unique<MainWindow>(arguments);
        form->useSettings({iniPath, {}, QStringLiteral("Template/")});
        form->showDevType(QStringLiteral("Letters"));
        StringGrid *grid = ui(form).entryGrid();
        grid->setGridColCount(3);
        grid->setGridRowCount(int(entries.size()) + 1);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            grid->setCells(1, int(i) + 1, entries[i].first);
            grid->setCells(2, int(i) + 1, entries[i].second);
        }
    }

    // Shows the entry of the row: moving the current row raises the grid's
    // click, and a click on the current row shows it again.
    void show(int row)
    {
        if (ui(form).entryGrid()->Row() == row)
            form->showCurrentEntry();
        else
            ui(form).entryGrid()->setRow(row);
        ASSERT_EQ(ui(form).entryGrid()->Row(), row);
    }

    // The view's text as it holds it (toPlainText() would turn a no-break
    // space into a blank).
    QString view() const
    {
        return ui(form).templateView()->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    TestFolder folder;
    ScriptedDialogs boxes;
    QString iniPath;
    std::unique_ptr<MainWindow> form;
};
