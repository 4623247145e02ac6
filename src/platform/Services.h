#pragma once

class Desktop;
class Dialogs;
class Selections;

// The process-wide platform services. The program installs the real ones at
// start; tests install fakes. Installing nullptr restores the real default.
Dialogs &dialogs();
void setDialogs(Dialogs *replacement);

Desktop &desktop();
void setDesktop(Desktop *replacement);

// The selections a paste offers its text on: the desktop's own, else the
// toolkit's clipboard.
Selections &pasteSelections();
