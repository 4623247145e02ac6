#include "main_window/TfrmTemplates.h"

#include "pages/editor/EditorPage.h"
#include "help/HelpViewer.h"
#include "catalogue/Options.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "platform/Services.h"
#include "UAbout/TfrmAbout.h"
#include "UMisc/UMisc.h"
#include "main_window/WindowGeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <exception>

// Start-up, the window caption per page, help, the about box and closing.

namespace {

constexpr qint32 UnsavedChangesQuestion = 8;

} // namespace

bool TfrmTemplates::FormCreate()
{
    // An error raised by a step is shown like any handler's error; the steps
    // after it are skipped and the window still opens.
    try {
        pcQuorvel->setCurrentWidget(tsTemplates);
        if (!ReadIni())
            return false;
        tsEditor->clearEditor();
        if (!m_arguments.isEmpty())
            applyAutoCopy();
        pcQuorvelChange();
        GetWindows();
        sgTemplateTypesClick();
        SetStatusBar();
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
    return true;
}

void TfrmTemplates::applyAutoCopy()
{
    const QString autoCopy = readOptions(state.IniFileName).autoCopy;
    if (autoCopy.isEmpty())
        return;
    const qsizetype dot = autoCopy.indexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? QString() : autoCopy.left(dot);
    // An empty name names no development type, even where the list holds an
    // empty item.
    const int index = name.isEmpty() ? -1 : FindDevType(name);
    if (index < 0)
        return;
    lbDevTypes->setItemIndex(index);
    lbDevTypesChange();
    const qint32 wanted = StrToNum(autoCopy.mid(dot + 1, 255));
    const int lastRow = std::max(1, sgTemplateTypes->RowCount() - 1);
    // Moving the current row raises the grid's click, which shows that entry.
    sgTemplateTypes->setRow(std::clamp<int>(wanted, 1, lastRow));
    // Only a template chosen here is copied: with no development type found,
    // the view holds whatever loading showed, which the user did not ask for.
    if (!m_arguments.isEmpty() && m_arguments.first() == QLatin1String("/c"))
        bbTemplateToClipboardClick();
}

void TfrmTemplates::bbOKClick()
{
    if (!FormCloseQuery())
        return;
    // The question has been asked: the window's own close must not ask again.
    m_closeConfirmed = true;
    close();
    m_closeConfirmed = false;
}

bool TfrmTemplates::FormCloseQuery()
{
    return tsEditor->FormCloseQuery();
}

void TfrmTemplates::closeEvent(QCloseEvent *event)
{
    // The title bar's close box and Alt+F4 ask about unsaved editor text as
    // the OK button does.
    if (m_closeConfirmed || FormCloseQuery()) {
        saveWindowGeometry(*this);
        event->accept();
    } else {
        event->ignore();
    }
}

HelpViewer *TfrmTemplates::helpViewer()
{
    if (!m_help)
        m_help = new HelpViewer(this);
    return m_help;
}

void TfrmTemplates::bbHelpClick()
{
    helpViewer()->showContents();
}

int TfrmTemplates::helpContextOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(HelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void TfrmTemplates::showHelpForFocus()
{
    const int context = helpContextOf(QApplication::focusWidget());
    if (context != 0)
        helpViewer()->showContext(context);
}

void TfrmTemplates::imAboutClick()
{
    if (!m_about)
        return;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void TfrmTemplates::setAboutBox(TfrmAbout *about)
{
    m_about = about;
}
