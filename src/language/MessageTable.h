/*
 * Ties message numbers to English texts as compile-time constants, so that callers name an entry
 * instead of a bare number. Messages.cpp turns the number into the key it reads from the language
 * file, and formatMessage then fills the "%s" places from at most two arguments. The number is
 * therefore the bond with language files already in use: renumber an entry, and their translation
 * of it is no longer read. The numbers rise with gaps and none occurs twice; a new entry needs a
 * free one, since two entries with one number would share a translation.
 */
#pragma once

#include <QtGlobal>

// Every numbered message of section Messages of the language file, with the
// English text that stands in when the language file lacks it.

struct NumberedMessage {
    // Also the key in section Messages: the entry with number 2 is looked up under key 2.
    qint32 number;
    // Points to a string literal, which lives as long as the program, so an entry owns nothing and
    // can be copied freely.
    const char *english; // UTF-8
};

namespace Messages {
// With inline, the files that include this header share one object for each entry; constexpr alone
// would give each of them a copy of its own.
inline constexpr NumberedMessage SettingsFileMissing{2, "The settings file '%s' was not found."};
inline constexpr NumberedMessage CannotCreateFile{3, "The file '%s' could not be created."};
// A file extension with its dot, not a sentence. The text of message 35 sends the user here by the
// number 4, so the two have to change together.
inline constexpr NumberedMessage BackupExtension{4, ".bak"};
inline constexpr NumberedMessage TextNotFound{7, "The text '%s' was not found."};
inline constexpr NumberedMessage UnsavedChangesQuestion{
    8, "The text in the editor ('%s') has unsaved changes. Save it first?"};
// MainWindow::showPageCaption asks for this entry by its number alone, so there the English text
// does not stand in for a missing key.
inline constexpr NumberedMessage NoEditorFileName{9, "(no file)"};
inline constexpr NumberedMessage DefaultFileName{10, "NewFile.txt"};
inline constexpr NumberedMessage CreateMissingFileQuestion{11, "The file '%s' does not exist. Create it as an empty file?"};
inline constexpr NumberedMessage WindowNotReached{12, "The window '%s' could not be found, or it cannot take the text."};
inline constexpr NumberedMessage NoWindowChosen{13, "Please choose the window to paste into from the list first."};
inline constexpr NumberedMessage FileReadOnly{15, "The file '%s' is read-only. Please save it under another name."};
// Asks the user to look at the access rights, whereas message 70 is for a file that another
// program keeps changing, where a second try may be enough.
inline constexpr NumberedMessage SettingsWriteRefused{
    16,
    "The settings file '%s' could not be written, so your changes are not stored. Check that the file and "
    "its folder may be written to."};
// A development type's name is also the name of its section in the settings file. That is why
// brackets, line breaks and the names of the file's own sections are ruled out.
inline constexpr NumberedMessage DevTypeNameRefused{
    17,
    "The development type name '%s' is refused. A name must not be empty, start or end with a blank, or "
    "hold \"[\", \"]\" or a line break; it must not be \"Options\" or \"DevTypes\", and must not differ "
    "only in letter case from another development type."};
// Refuses to store the options. Message 19 covers the same trouble with the file in use, where the
// program goes on with another language file.
inline constexpr NumberedMessage LanguageFileRefused{
    18,
    "The language file '%s' was not found, or it cannot be read. The options are not stored: please enter "
    "the name of an existing language file."};
// Takes two arguments: the file named in the settings, then the one used instead.
// TfrmTemplates::ReadIni shows this message from its own copy of the English text, so a new
// wording belongs in both places.
inline constexpr NumberedMessage LanguageFileReplaced{
    19,
    "The language file '%s' named in the settings was not found, or it cannot be read, so Quorvel shows "
    "its texts from '%s'. Choose a language file on the Options page."};
inline constexpr NumberedMessage TemplateFileNotFound{20, "The template file '%s' was not found."};
inline constexpr NumberedMessage TemplateFileNotShown{21, "The template file '%s' could not be shown."};
inline constexpr NumberedMessage CopiedToClipboard{22, "The template was copied to the clipboard."};
inline constexpr NumberedMessage PastedIntoWindow{23, "The template was pasted into the window '%s'."};
inline constexpr NumberedMessage HotkeyHeld{
    30,
    "The hotkey '%s' is held by another program, so Quorvel goes on without it. Choose another one on the "
    "Options page."};
inline constexpr NumberedMessage PickerWindowGone{
    31, "The window you came from is gone. The text of '%s' is on the clipboard."};
// Worded like message 20 but under a number of its own, so a language file can translate the two
// differently.
inline constexpr NumberedMessage PickerTemplateMissing{32, "The template file '%s' was not found."};
inline constexpr NumberedMessage HotkeyNotUsable{
    33, "The key combination '%s' cannot be a hotkey: choose one with a key other than Ctrl, Alt, Shift or Super."};
inline constexpr NumberedMessage HotkeyUnavailable{34, "The hotkey needs an X11 session; Quorvel runs on '%s' here."};
inline constexpr NumberedMessage BackupRefused{
    35,
    "The file was not saved: its backup '%s' would replace a file that is not an earlier backup of it. Choose "
    "another backup extension (message 4 of the language file) or move that file away."};
inline constexpr NumberedMessage TemplateOutsideFolder{
    36, "The template file '%s' lies outside the template folder, so it is not used."};
inline constexpr NumberedMessage NoTemplateToPaste{
    37, "No template is chosen, or the chosen entry names no template file, so nothing was pasted."};
// Says only that the key went out, whereas message 23 says that the template was pasted. Both
// arguments are needed, what was sent and then the window; as arg2 has an empty default, the
// compiler does not notice when it is left out.
inline constexpr NumberedMessage PasteKeySent{38, "%s sent to the window '%s'."};
inline constexpr NumberedMessage NulCharacterRefused{
    39, "The text holds a NUL character, which a text file cannot keep, so it was not inserted into the editor."};
// Names the window in its second place. Message 51 reports the same outcome for the window the
// user came from and so has one place only.
inline constexpr NumberedMessage PasteNotFetched{
    40, "%s was sent to the window '%s', but it did not take the text. The text is on the clipboard."};
inline constexpr NumberedMessage FileChangedOnDisk{41, "'%s' was changed on disk; Quorvel shows it as it is now."};
// A question, where message 41 merely reports the reload, because reloading here would discard the
// text in the editor.
inline constexpr NumberedMessage EditorFileChangedOnDisk{
    42, "'%s' was changed on disk since the editor read or saved it. Reload it (the text here is lost), or keep this "
        "text, which a save then writes over the file?"};
inline constexpr NumberedMessage PickerPressPasteKey{
    43, "Quorvel cannot paste into other windows on this desktop: Enter copies the template and closes the picker, "
        "then press the paste key (Ctrl+V; Ctrl+Shift+V in a terminal) where the text belongs."};
inline constexpr NumberedMessage PickerKeyboardRefused{
    48, "The desktop did not let Quorvel type the paste key, so it will not ask again until Quorvel starts anew. "
        "The text of '%s' is on the clipboard: press the paste key (Ctrl+V; Ctrl+Shift+V in a terminal) where it "
        "belongs."};
inline constexpr NumberedMessage PickerKeyboardNoAnswer{
    49, "The desktop did not answer Quorvel's request to type the paste key. The text of '%s' is on the clipboard."};
// No key was sent in this case; under message 51 the key was sent but the text was not taken.
// Either way the user can still paste from the clipboard.
inline constexpr NumberedMessage PickerFocusNotBack{
    50, "The window you came from did not get the keyboard back, so no key was sent. The text of '%s' is on the "
        "clipboard."};
inline constexpr NumberedMessage PickerPasteNotFetched{
    51, "%s was sent to the window you came from, but it did not take the text. The text is on the clipboard."};
inline constexpr NumberedMessage PasteBusy{52, "A paste is still running; this one was not made."};
inline constexpr NumberedMessage SearchWrappedToStart{60, "The search went on from the start of the text."};
inline constexpr NumberedMessage SearchWrappedToEnd{61, "The search went on from the end of the text."};
// The count is passed as text, since both arguments are strings. The wording fits one occurrence
// as well as many, so no plural form is needed.
inline constexpr NumberedMessage OccurrencesReplaced{62, "Occurrences of '%s' replaced: %s."};
inline constexpr NumberedMessage UnsavedOptionsQuestion{63, "The options have unsaved changes. Save them first?"};
inline constexpr NumberedMessage TemplateFolderRefused{
    64,
    "The template folder '%s' was not found. The options are not stored: please enter the name of an existing "
    "folder."};
// A refused development type name, by the rule it breaks; message 17 of a
// language file without them names every rule at once.
inline constexpr NumberedMessage DevTypeNameBlank{
    65, "The development type name '%s' is refused: a name must not be empty, nor start or end with a blank."};
// In the settings file a name stands in a section line such as [Name], which a bracket or a line
// break inside the name would cut short.
inline constexpr NumberedMessage DevTypeNameBracket{
    66, "The development type name '%s' is refused: a name must not hold \"[\", \"]\" or a line break."};
inline constexpr NumberedMessage DevTypeNameReserved{
    67, "The development type name '%s' is refused: the settings file keeps its own section of that name."};
// Takes the refused name first, then the existing one. With "Web" in the list, "web" is refused,
// because the entries of both would land in one section.
inline constexpr NumberedMessage DevTypeNameCaseTwin{
    68, "The development type name '%s' is refused: it differs only in letter case from the development type "
        "'%s', and both would share one section of the settings file."};
inline constexpr NumberedMessage ReplacedInLine{69, "'%s' replaced in line %s."};
inline constexpr NumberedMessage SettingsFileKeptChanging{
    70, "The settings file '%s' was being written by another program and did not hold still, so your change is not "
        "stored. Please try again in a moment."};
} // namespace Messages
