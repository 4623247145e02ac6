#include "TfrmTemplates.h"

#include <QCloseEvent>

// Start-up, loading the settings, captions and closing (in progress).

bool TfrmTemplates::FormCreate() { return ReadIni(); }
bool TfrmTemplates::ReadIni() { return true; }
void TfrmTemplates::pcQuorvelChange() {}
void TfrmTemplates::bbOKClick() {}
bool TfrmTemplates::FormCloseQuery() { return true; }
void TfrmTemplates::bbHelpClick() {}
void TfrmTemplates::imAboutClick() {}
void TfrmTemplates::setAboutBox(TfrmAbout *about) { m_about = about; }
void TfrmTemplates::bbMemoSaveAsClick() {}
void TfrmTemplates::closeEvent(QCloseEvent *event) { event->accept(); }
