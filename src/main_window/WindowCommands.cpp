#include "main_window/TfrmTemplates.h"

#include "controls/ClickCheckBox.h"
#include "controls/Commands.h"
#include "controls/FormBuilders.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"

#include <QAction>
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
        QPushButton *TfrmTemplates::*button;
        void (TfrmTemplates::*handler)();
    };
    const Command commands[] = {
        {"TemplatesPopUpDevTypes", "--- Developmenttypes ---", nullptr, nullptr},
        {"TemplatesPopUpAddDT", "Add", &TfrmTemplates::bbAddDT, &TfrmTemplates::AddDT},
        {"TemplatesPopUpUpdateDT", "Update", &TfrmTemplates::bbUpdateDT, &TfrmTemplates::UpdateDT},
        {"TemplatesPopUpCopyDT", "Copy", &TfrmTemplates::bbCopyDT, &TfrmTemplates::CopyDT},
        {"TemplatesPopUpDeleteDT", "Delete", &TfrmTemplates::bbDeleteDT, &TfrmTemplates::DeleteDT},
        {"TemplatesPopUpTemplates", "--- Templates ---", nullptr, nullptr},
        {"TemplatesPopUpAddTT", "Add", &TfrmTemplates::bbAddTT, &TfrmTemplates::AddTT},
        {"TemplatesPopUpUpdateTT", "Update", &TfrmTemplates::bbUpdateTT, &TfrmTemplates::UpdateTT},
        // The grid's own Delete button deletes; this item does nothing.
        {"TemplatesPopUpDeleteTT", "Delete", nullptr, nullptr},
        {"actDeleteTT", "", &TfrmTemplates::bbDeleteTT, &TfrmTemplates::DeleteTT},
        {"actTemplateToClipboard", "", &TfrmTemplates::bbTemplateToClipboard, &TfrmTemplates::bbTemplateToClipboardClick},
        {"actTemplateToActiveWindow", "", &TfrmTemplates::bbTemplateToActiveWindow,
         &TfrmTemplates::bbTemplateToActiveWindowClick},
        {"actRefreshWindowsList", "", &TfrmTemplates::bbRefreshWindowsList, &TfrmTemplates::bbRefreshWindowsListClick},
        {"actTemplateEdit", "", &TfrmTemplates::bbTemplateEdit, &TfrmTemplates::bbTemplateEditClick},
        {"actIniEdit", "", &TfrmTemplates::bbIniEdit, &TfrmTemplates::bbIniEditClick},
        {"actIniReload", "", &TfrmTemplates::bbIniReload, &TfrmTemplates::bbIniReloadClick},
        {"actSaveOptions", "", &TfrmTemplates::bbSaveOptions, &TfrmTemplates::bbSaveOptionsClick},
        {"actOK", "", &TfrmTemplates::bbOK, &TfrmTemplates::bbOKClick},
        {"actHelp", "", &TfrmTemplates::bbHelp, &TfrmTemplates::bbHelpClick},
    };
    for (const Command &command : commands) {
        std::function<void()> handler;
        if (command.handler)
            handler = [this, run = command.handler] { (this->*run)(); };
        QAction *action = createCommand(this, QString::fromLatin1(command.name), QString::fromLatin1(command.caption),
                                        std::move(handler));
        if (command.button)
            triggerOnClick(this->*command.button, action);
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

// The events of the controls that are no commands, each handler guarded
// where it is connected.
void TfrmTemplates::connectHandlers()
{
    connect(pcQuorvel, &QTabWidget::currentChanged, this, guarded([this] { pcQuorvelChange(); }));
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, guarded([this] { showHelpForFocus(); }));

    // A click, or a key that moves the selection; a key that leaves the
    // selection where it is (Tab arriving in the list, Home on the first
    // item) keeps the grid and its chosen entry.
    connect(lbDevTypes, &SortedListBox::click, this, guarded([this] { lbDevTypesChange(); }));
    connect(sgTemplateTypes, &StringGrid::click, this, guarded([this] { sgTemplateTypesClick(); }));
    connect(sgTemplateTypes, &StringGrid::keyPressed, this,
            [this](int key) { runGuarded([this, key] { sgTemplateTypesKeyPress(key); }); });
    connect(sgTemplateTypes, &StringGrid::exited, this, guarded([this] { sgTemplateTypesExit(); }));
    connect(sgTemplateTypes, &StringGrid::characterRefused, this, [this] {
        statusBar()->showMessage(QStringLiteral("A type cannot hold \"#\": it separates the type from the file name."),
                                 5000);
    });
    connect(cbDevTypeStandard, &ClickCheckBox::click, this, guarded([this] { cbDevTypeStandardClick(); }));
}
