#pragma once

// The main window with a settings file and a language file in a fresh test
// folder, loaded the way start-up loads the catalogue.

#include "QtPrinters.h"
#include "support/WindowControls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"

#include "core/ini/IniAccess.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

// Alpha, beta and gamma, stored in another order than the list shows them;
// beta, the standard one, is shown at load.
inline const QByteArray ThreeDevTypes = "[Options]\r\nName=Ann\r\n"
                                        "[DevTypes]\r\nNumber=3\r\nStandard=2\r\n"
                                        "DevType1=gamma\r\nDevType2=beta\r\nDevType3=Alpha\r\n"
                                        "[Alpha]\r\nNumber=1\r\nComment=first\r\nTemplate1=a#a.txt\r\n"
                                        "[beta]\r\nNumber=3\r\nComment=second\r\n"
                                        "Template1=b1#b1.txt\r\nTemplate2=b2#b2.txt\r\nTemplate3=b3#b3.txt\r\n"
                                        "[gamma]\r\nNumber=0\r\n";

class CatalogueFixture : public ::testing::Test {
protected:
    static QByteArray languageFile()
    {
        return "[Templates]\r\nGridColumn1=No.\r\nGridColumn3=Template file\r\n"
               "[Messages]\r\n16=The settings file '%s' could not be written.\r\n"
               "17=The development type name '%s' is refused.\r\n";
    }

    // Writes the files and loads the catalogue: list and standard selection,
    // grid, standard mark.
    void open(const QByteArray &settings, const QByteArray &language = languageFile())
    {
        iniPath = folder.write(QStringLiteral("quorvel.ini"), settings);
        folder.write(QStringLiteral("quorvel.lng"), language);
        dialogs.boxes.clear();
        load();
    }

    // Loads the files as they are in a fresh window, started with the
    // command line given.
    void load(const QStringList &arguments = {})
    {
        form = std::make_unique<MainWindow>(arguments);
        form->useSettings({iniPath, folder.filePath(QStringLiteral("quorvel.lng")), QStringLiteral("Template/")});
        page()->applyCaptions();
        page()->load();
    }

    TemplatesPage *page() const { return ui(form).templatesPage(); }

    QStringList listItems() const { return ui(form).listItems(); }

    // The grid's data rows as "number|type|file".
    QStringList gridRows() const { return ui(form).gridRows(); }

    // The text of the selected list item; empty when none is selected.
    QString selectedItem() const { return ui(form).selectedItem(); }

    // Clicks the button or triggers the action of that name.
    void run(const char *name)
    {
        const QString objectName = QString::fromLatin1(name);
        if (auto *button = form->findChild<QPushButton *>(objectName))
            button->click();
        else if (auto *action = form->findChild<QAction *>(objectName))
            action->trigger();
        else
            ADD_FAILURE() << "no button or action " << name;
    }

    // Puts the rows (type, file) into the grid, as typing would.
    void setGrid(const QList<QPair<QString, QString>> &rows)
    {
        QList<TemplateEntry> entries;
        for (const auto &[type, file] : rows)
            entries.append({type, file});
        ui(form).typeEntries(entries);
    }

    // Moves the focus into the grid and on to the name field, as the user
    // does: leaving the grid stores it.
    void leaveGrid()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ui(form).entryGrid()->setFocus();
        ui(form).devTypeNameEdit()->setFocus();
    }

    // Clicks the list item at the position.
    void select(int position) { ui(form).chooseDevType(position); }

    QString stored(const QString &section, const QString &key) const
    {
        return readIniString(iniPath, section, key, QStringLiteral("<missing>"));
    }

    QByteArray fileBytes() const { return folder.read(QStringLiteral("quorvel.ini")); }

    // Sets the file's modification time into the past, so that any rewrite
    // shows, and tells its identity (inode, time) for comparison.
    void ageFile() const
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC),
                                     QFileDevice::FileModificationTime));
    }

    struct Identity {
        ino_t inode = 0;
        qint64 mtimeNs = 0;
        bool operator==(const Identity &) const = default;
    };
    Identity fileIdentity() const
    {
        struct stat info {};
        if (::stat(QFile::encodeName(iniPath).constData(), &info) != 0)
            return {};
        return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    }

    TestFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
    QString iniPath;
};
