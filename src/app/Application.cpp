#include "app/Application.h"

#include "app/CommandLine.h"
#include "platform/Dialogs.h"
#include "app/ProgramIcon.h"
#include "platform/Services.h"
#include "UAbout/TfrmAbout.h"
#include "main_window/TfrmTemplates.h"
#include "app/UserFolder.h"

#include <QDir>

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

int Application::run(const CommandLine &commandLine)
{
    if (commandLine.userFolder) {
        const QString problem = enterUserFolder(applicationDirPath());
        if (!problem.isEmpty()) {
            dialogs().showMessage(MessageKind::Error, problem);
            return TfrmTemplates::MissingFileExitStatus;
        }
    }
    setWindowIcon(loadProgramIcon(QDir::current().filePath(ProgramIconFileName)));

    TfrmTemplates frmTemplates(commandLine.programArguments);
    if (!commandLine.userFolder)
        frmTemplates.setMissingSettingsHint(userFolderHint());
    if (!frmTemplates.FormCreate())
        return TfrmTemplates::MissingFileExitStatus;
    // A secondary window of the main one: it never keeps the program running
    // once the main window has closed.
    auto *frmAbout = new TfrmAbout(&frmTemplates);
    frmAbout->FormCreate();
    frmTemplates.setAboutBox(frmAbout);
    frmTemplates.show();
    return exec();
}
