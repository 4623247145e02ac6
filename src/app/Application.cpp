#include "Application.h"

#include "Dialogs.h"
#include "Services.h"
#include "TfrmAbout.h"
#include "TfrmTemplates.h"

#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorvel"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
    return false;
}

int Application::run()
{
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    TfrmTemplates frmTemplates(arguments);
    if (!frmTemplates.FormCreate())
        return 2;
    TfrmAbout frmAbout;
    frmAbout.FormCreate();
    frmTemplates.setAboutBox(&frmAbout);
    frmTemplates.show();
    return exec();
}
