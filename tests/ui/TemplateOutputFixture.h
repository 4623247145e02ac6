#pragma once

// The main window with a settings file and templates in a fresh test folder,
// its grid filled directly, and a clipboard that holds a marker text.

#include "QtPrinters.h"
#include "support/WindowControls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"

#include <QAction>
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
        page()->showDevType(QStringLiteral("Letters"));
        QList<TemplateEntry> rows;
        for (const auto &[type, file] : entries)
            rows.append({type, file});
        ui(form).typeEntries(rows);
    }

    TemplatesPage *page() const { return ui(form).templatesPage(); }

    // Clicks the type cell of the row (counted from 1, as the grid numbers
    // it), which shows its entry.
    void show(int row)
    {
        ui(form).clickCell(row - 1, EntryTableModel::TypeColumn);
        ASSERT_EQ(ui(form).entryGrid()->currentRow(), row - 1);
    }

    // The Clipboard button's command.
    void copyToClipboard() { form->findChild<QAction *>(QStringLiteral("copyToClipboardAction"))->trigger(); }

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
