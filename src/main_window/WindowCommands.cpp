#include "main_window/MainWindow.h"

#include "controls/Commands.h"
#include "controls/FormBuilders.h"
#include "main_window/SettingsFileWatch.h"
#include "main_window/WindowCaption.h"
#include "language/CaptionTable.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "platform/GuardedSlot.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>

// Every command of the window, each defined once as an action under its
// object name: popup items show the action, buttons trigger it. A command
// with a popup item takes the item's name; one without takes "act" and the
// name of its button.

void MainWindow::createCommands()
{
    struct Command {
        const char *name;
        const char *caption; // the popup item's caption; empty: no popup item
        const char *button;  // the object name of the button that triggers it
        std::function<void()> handler;
    };
    TemplatesPage *page = m_templatesPage;
    const Command commands[] = {
        {"devTypesHeading", PopupCaption::DevTypes, nullptr, {}},
        {"addDevTypeAction", PopupCaption::Add, "addDevTypeButton", [page] { page->addDevType(); }},
        {"renameDevTypeAction", PopupCaption::Update, "renameDevTypeButton", [page] { page->renameDevType(); }},
        {"copyDevTypeAction", PopupCaption::Copy, "copyDevTypeButton", [page] { page->copyDevType(); }},
        {"deleteDevTypeAction", PopupCaption::Delete, "deleteDevTypeButton", [page] { page->deleteDevType(); }},
        {"entriesHeading", PopupCaption::Templates, nullptr, {}},
        {"addEntryAction", PopupCaption::Add, "addEntryButton", [page] { page->addEntry(); }},
        {"storeEntriesAction", PopupCaption::Update, "storeEntriesButton", [page] { page->storeEntries(); }},
        // The grid's own Delete button deletes; this item does nothing.
        {"deleteEntryItem", PopupCaption::Delete, nullptr, {}},
        {"deleteEntryAction", "", "deleteEntryButton", [page] { page->deleteEntry(); }},
        {"copyToClipboardAction", "", "clipboardButton", [page] { page->copyToClipboard(); }},
        {"pasteIntoWindowAction", "", "pasteButton", [page] { page->pasteIntoChosenWindow(); }},
        {"refreshWindowListAction", "", "refreshWindowsButton", [page] { page->refreshWindowList(); }},
        {"editTemplateAction", "", "editTemplateButton", [this] { editChosenTemplate(); }},
        {"editSettingsFileAction", "", "editSettingsButton", [this] { editSettingsFile(); }},
        {"reloadSettingsAction", "", "reloadButton", [this] { reloadSettings(); }},
        {"saveOptionsAction", "", "saveOptionsButton", [this] { m_optionsPage->saveOptions(); }},
        {"okAction", "", "okButton", [this] { closeByOk(); }},
        {"helpAction", "", "helpButton", [this] { showHelpContents(); }},
    };
    // One walk over the window's controls finds every command's button.
    QHash<QString, QPushButton *> buttons;
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (!buttons.contains(button->objectName()))
            buttons.insert(button->objectName(), button);
    }
    for (const Command &command : commands) {
        QAction *action =
            createCommand(this, QString::fromLatin1(command.name), QString::fromLatin1(command.caption), command.handler);
        if (command.button)
            triggerOnClick(buttons.value(QString::fromLatin1(command.button)), action);
    }
}

void MainWindow::createPopupMenus()
{
    m_catalogueMenu = named(new QMenu(this), "catalogueMenu");
    const char *const templateItems[] = {
        "devTypesHeading", "addDevTypeAction",    "renameDevTypeAction", "copyDevTypeAction",
        "deleteDevTypeAction", "catalogueMenuSeparator",                     "entriesHeading", "addEntryAction",
        "storeEntriesAction", "deleteEntryItem",
    };
    for (const char *name : templateItems) {
        if (auto *command = findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            m_catalogueMenu->addAction(command);
        else
            m_catalogueMenu->addSeparator()->setObjectName(QString::fromLatin1(name));
    }

    m_pages->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pages, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_catalogueMenu->popup(m_pages->mapToGlobal(pos)); });
}

// The events of the frame and of its pages' signals, each handler guarded
// where it is connected.
void MainWindow::connectHandlers()
{
    connect(m_pages, &QTabWidget::currentChanged, this, guarded([this] {
                if (!optionsPageKept())
                    onPageChanged();
            }));
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, guarded([this] { showHelpForFocus(); }));

    connect(m_templatesPage, &TemplatesPage::selectionChanged, this, guarded([this] {
                showTemplatesCaption();
                updateStatusBar();
            }));
    const auto showNote = [this](const QString &text) { statusBar()->showMessage(text, StatusMessageTimeout); };
    connect(m_templatesPage, &TemplatesPage::statusMessage, this, showNote);
    connect(m_editorPage, &EditorPage::statusMessage, this, showNote);
    connect(m_fileWatch, &SettingsFileWatch::changed, this,
            [this](const QString &file) { runGuarded([this, file] { followFileOnDisk(file); }); });
    connect(m_templatesPage, &TemplatesPage::aboutRequested, this, guarded([this] { showAboutBox(); }));
    connect(m_optionsPage, &OptionsPage::hotkeyStored, this,
            [this](const QString &hotkey) { runGuarded([this, hotkey] { grabHotkey(hotkey); }); });
    connect(m_editorPage, &EditorPage::fileShown, this, [this](const QString &name) {
        setWindowTitle(windowCaption(m_templatesPage->selection().devType + QLatin1Char(':') + name));
    });
    connect(m_editorPage, &EditorPage::showRequested, this, [this] { m_pages->setCurrentWidget(m_editorPage); });
    connect(m_editorPage, &EditorPage::saved, this, guarded([this] { m_templatesPage->showCurrentEntry(); }));
}
