#pragma once

class Desktop;
class Dialogs;

// The process-wide platform services. The program installs the real ones at
// start; tests install fakes. Installing nullptr restores the real default.
Dialogs &dialogs();
void setDialogs(Dialogs *replacement);

Desktop &desktop();
void setDesktop(Desktop *replacement);
