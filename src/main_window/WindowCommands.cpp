#include "main_window/MainWindow.h"

#include "controls/Commands.h"
#include "controls/FormBuilders.h"
#include "language/CaptionTable.h"
#include "pages/options/OptionsPage.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

// Every command of the window, each defined once as an action under its
// object name: popup items show the action, buttons trigger it.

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
        {"undoCatalogueChangeAction", PopupCaption::Undo, nullptr, [page] { page->undo(); }},
        {"copyToClipboardAction", "", "clipboardButton", [page] { page->copyToClipboard(); }},
        {"pasteIntoWindowAction", "", "pasteButton", [page] { page->pasteIntoChosenWindow(); }},
        {"refreshWindowListAction", "", "refreshWindowsButton", [page] { page->refreshWindowList(); }},
        {"editTemplateAction", "", "editTemplateButton", [this] { editChosenTemplate(); }},
        {"editSettingsFileAction", "", "editSettingsButton", [this] { editSettingsFile(); }},
        {"reloadSettingsAction", "", "reloadButton", [this] { reloadSettings(); }},
        {"saveOptionsAction", "", "saveOptionsButton", [this] { m_optionsPage->saveOptions(); }},
        {"okAction", "", "okButton", [this] { askAndClose(); }},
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
    // Ctrl+Z takes back the last change of the catalogue while the focus is
    // on the Templates page; a text field there undoes its own typing first.
    QAction *undo = findChild<QAction *>(QStringLiteral("undoCatalogueChangeAction"), Qt::FindDirectChildrenOnly);
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_templatesPage->addAction(undo);
    // F1 works wherever the focus is in the window.
    QAction *helpForFocus = createCommand(this, QStringLiteral("helpForFocusAction"), {}, [this] { showHelpForFocus(); });
    helpForFocus->setShortcut(QKeySequence(Qt::Key_F1));
    helpForFocus->setShortcutContext(Qt::WindowShortcut);
    addAction(helpForFocus);
}

void MainWindow::createPopupMenus()
{
    m_catalogueMenu = named(new QMenu(this), "catalogueMenu");
    const char *const templateItems[] = {
        "devTypesHeading", "addDevTypeAction",    "renameDevTypeAction", "copyDevTypeAction",
        "deleteDevTypeAction", "catalogueMenuSeparator",                     "entriesHeading", "addEntryAction",
        "storeEntriesAction", "deleteEntryItem", "undoSeparator", "undoCatalogueChangeAction",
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
