#include "app/Application.h"

#include "app/CommandLine.h"
#include "platform/BringForward.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/GuardedSlot.h"
#include "platform/instance/InstanceServer.h"
#include "app/ProgramIcon.h"
#include "platform/Services.h"
#include "picker/QuickPicker.h"
#include "pages/about/AboutBox.h"
#include "main_window/MainWindow.h"
#include "app/UserFolder.h"

#include <QDir>
#include <QTimer>

#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorvel"));
    setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    } catch (...) {
        dialogs().showMessage(MessageKind::Error, QStringLiteral("An unexpected error ended this action."));
    }
    return false;
}

int Application::run(const CommandLine &commandLine, InstanceServer *server)
{
    // The picker pastes into the window the user was in when asking for
    // it, not into the main window that is about to show.
    const bool pick = commandLine.request == CommandLine::Request::Pick;
    const WindowHandle pickTarget = pick && desktop().isAvailable() ? desktop().focusedWindow() : 0;

    if (commandLine.userFolder) {
        const QString problem = enterUserFolder(applicationDirPath());
        if (!problem.isEmpty()) {
            dialogs().showMessage(MessageKind::Error, problem);
            return MainWindow::MissingFileExitStatus;
        }
    }
    setWindowIcon(loadProgramIcon(QDir::current().filePath(ProgramIconFileName)));

    MainWindow mainWindow(commandLine.programArguments);
    if (!commandLine.userFolder)
        mainWindow.setMissingSettingsHint(userFolderHint());
    if (!mainWindow.start())
        return MainWindow::MissingFileExitStatus;
    // A secondary window of the main one: it never keeps the program running
    // once the main window has closed.
    auto *aboutBox = new AboutBox(&mainWindow);
    aboutBox->load();
    mainWindow.setAboutBox(aboutBox);
    mainWindow.show();
    if (server) {
        server->setHandler([&mainWindow](const InstanceMessage &message) {
            if (message.request == InstanceRequest::Pick)
                mainWindow.quickPicker()->openForLaterStart(message.activationToken);
            else
                bringForward(&mainWindow, message.activationToken);
        });
        // quorvel --pick may open the picker at any moment, also where no
        // hotkey is grabbed: its index is read in the background once the
        // window is up, as for the hotkey.
        if (!pick)
            QTimer::singleShot(0, &mainWindow, guarded([&mainWindow] { mainWindow.quickPicker()->prepare(); }));
    }
    if (pick)
        QTimer::singleShot(0, &mainWindow, guarded([&mainWindow, pickTarget] {
            mainWindow.quickPicker()->openOver(pickTarget);
        }));
    const int status = exec();
    // The window is gone: a request that still comes is kept, not carried out.
    if (server)
        server->setHandler({});
    return status;
}
