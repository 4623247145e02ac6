#include "main_window/TfrmTemplates.h"

#include "controls/Commands.h"
#include "controls/FormBuilders.h"
#include "main_window/SettingsFileWatch.h"
#include "main_window/WindowCaption.h"
#include "UMisc/LangCaptionTable.h"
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

void TfrmTemplates::createCommands()
{
    struct Command {
        const char *name;
        const char *caption; // the popup item's caption; empty: no popup item
        const char *button;  // the object name of the button that triggers it
        std::function<void()> handler;
    };
    TemplatesPage *page = tsTemplates;
    const Command commands[] = {
        {"TemplatesPopUpDevTypes", PopupCaption::DevTypes, nullptr, {}},
        {"TemplatesPopUpAddDT", PopupCaption::Add, "bbAddDT", [page] { page->AddDT(); }},
        {"TemplatesPopUpUpdateDT", PopupCaption::Update, "bbUpdateDT", [page] { page->UpdateDT(); }},
        {"TemplatesPopUpCopyDT", PopupCaption::Copy, "bbCopyDT", [page] { page->CopyDT(); }},
        {"TemplatesPopUpDeleteDT", PopupCaption::Delete, "bbDeleteDT", [page] { page->DeleteDT(); }},
        {"TemplatesPopUpTemplates", PopupCaption::Templates, nullptr, {}},
        {"TemplatesPopUpAddTT", PopupCaption::Add, "bbAddTT", [page] { page->AddTT(); }},
        {"TemplatesPopUpUpdateTT", PopupCaption::Update, "bbUpdateTT", [page] { page->UpdateTT(); }},
        // The grid's own Delete button deletes; this item does nothing.
        {"TemplatesPopUpDeleteTT", PopupCaption::Delete, nullptr, {}},
        {"actDeleteTT", "", "bbDeleteTT", [page] { page->DeleteTT(); }},
        {"actTemplateToClipboard", "", "bbTemplateToClipboard", [page] { page->bbTemplateToClipboardClick(); }},
        {"actTemplateToActiveWindow", "", "bbTemplateToActiveWindow", [page] { page->bbTemplateToActiveWindowClick(); }},
        {"actRefreshWindowsList", "", "bbRefreshWindowsList", [page] { page->bbRefreshWindowsListClick(); }},
        {"actTemplateEdit", "", "bbTemplateEdit", [this] { bbTemplateEditClick(); }},
        {"actIniEdit", "", "bbIniEdit", [this] { bbIniEditClick(); }},
        {"actIniReload", "", "bbIniReload", [this] { bbIniReloadClick(); }},
        {"actSaveOptions", "", "bbSaveOptions", [this] { tsOptions->bbSaveOptionsClick(); }},
        {"actOK", "", "bbOK", [this] { bbOKClick(); }},
        {"actHelp", "", "bbHelp", [this] { bbHelpClick(); }},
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

void TfrmTemplates::createPopupMenus()
{
    pmTemplates = named(new QMenu(this), "pmTemplates");
    const char *const templateItems[] = {
        "TemplatesPopUpDevTypes", "TemplatesPopUpAddDT",    "TemplatesPopUpUpdateDT", "TemplatesPopUpCopyDT",
        "TemplatesPopUpDeleteDT", "N4",                     "TemplatesPopUpTemplates", "TemplatesPopUpAddTT",
        "TemplatesPopUpUpdateTT", "TemplatesPopUpDeleteTT",
    };
    for (const char *name : templateItems) {
        if (auto *command = findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            pmTemplates->addAction(command);
        else
            pmTemplates->addSeparator()->setObjectName(QString::fromLatin1(name));
    }

    pcQuorvel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pcQuorvel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmTemplates->popup(pcQuorvel->mapToGlobal(pos)); });
}

// The events of the frame and of its pages' signals, each handler guarded
// where it is connected.
void TfrmTemplates::connectHandlers()
{
    connect(pcQuorvel, &QTabWidget::currentChanged, this, guarded([this] {
                if (!optionsPageKept())
                    pcQuorvelChange();
            }));
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, guarded([this] { showHelpForFocus(); }));

    connect(tsTemplates, &TemplatesPage::selectionChanged, this, guarded([this] {
                showTemplatesCaption();
                SetStatusBar();
            }));
    const auto showNote = [this](const QString &text) { statusBar()->showMessage(text, StatusMessageTimeout); };
    connect(tsTemplates, &TemplatesPage::statusMessage, this, showNote);
    connect(tsEditor, &EditorPage::statusMessage, this, showNote);
    connect(m_fileWatch, &SettingsFileWatch::changed, this,
            [this](const QString &file) { runGuarded([this, file] { followFileOnDisk(file); }); });
    connect(tsTemplates, &TemplatesPage::aboutRequested, this, guarded([this] { imAboutClick(); }));
    connect(tsOptions, &OptionsPage::hotkeyStored, this,
            [this](const QString &hotkey) { runGuarded([this, hotkey] { grabHotkey(hotkey); }); });
    connect(tsEditor, &EditorPage::fileShown, this, [this](const QString &name) {
        setWindowTitle(windowCaption(selection().ActDevType + QLatin1Char(':') + name));
    });
    connect(tsEditor, &EditorPage::showRequested, this, [this] { pcQuorvel->setCurrentWidget(tsEditor); });
    connect(tsEditor, &EditorPage::saved, this, guarded([this] { tsTemplates->sgTemplateTypesClick(); }));
}
