/*
 * Ties each caption of the program to its place in the language file and to its English text. The
 * constants under Cap are descriptors, not texts: GetLangCaption takes one with the name of a
 * language file and gives the text to show. The nested namespaces follow the file's sections, and
 * each constant has the name of its key. PopupCaption holds plain strings instead, which need no
 * lookup.
 */
#pragma once

#include <QString>

// Every caption of the program: those the language file gives (its section
// and key, with the English text shown when the file lacks the key or leaves
// it empty) and the popup menus' fixed captions.

struct LangCaption {
    // Section and key are converted as Latin-1 and the English text as UTF-8, so only the latter
    // can hold characters beyond Latin-1. The pointers refer to string literals, so a copied
    // descriptor stays valid.
    const char *section;
    const char *key;
    const char *english; // UTF-8
    // A key of the same section whose text serves when the file lacks key.
    const char *orKey = nullptr;
};

// The caption's text from the language file (key, else orKey), or its
// English text.
QString GetLangCaption(const QString &lngFile, const LangCaption &caption);

namespace Cap {

namespace Global {
// The keys here and below are what language files are written against. If one is renamed, files
// with the old key silently fall back to English.
inline constexpr LangCaption OK{"Global", "OK", "OK"};
inline constexpr LangCaption Help{"Global", "Help", "Help"};
// The language the file's texts are in, in that language.
inline constexpr LangCaption Language{"Global", "Language", ""};
// The language as a locale name ("de"), for the texts of Qt's own dialogs.
inline constexpr LangCaption Locale{"Global", "Locale", ""};
} // namespace Global

namespace Templates {
// Several namespaces have a Caption; the section tells them apart in the file, so this one is read
// from [Templates] and the one of the options from [Options].
inline constexpr LangCaption Caption{"Templates", "Caption", "Templates"};
inline constexpr LangCaption DevTypes{"Templates", "DevTypes", "DevTypes"};
// The same English word can stand under several keys: DevTypeAdd and TemplateAdd are both "Add".
// Keep them separate, since a translation may need different words for the two.
inline constexpr LangCaption DevTypeAdd{"Templates", "DevTypeAdd", "Add"};
inline constexpr LangCaption DevTypeUpdate{"Templates", "DevTypeUpdate", "Upd"};
inline constexpr LangCaption DevTypeCopy{"Templates", "DevTypeCopy", "Copy"};
inline constexpr LangCaption DevTypeDelete{"Templates", "DevTypeDelete", "Del"};
inline constexpr LangCaption DevTypeStandard{"Templates", "DevTypeStandard", "Standard"};
inline constexpr LangCaption DevTypeComment{"Templates", "DevTypeComment", "Comment"};
inline constexpr LangCaption TemplateType{"Templates", "TemplateType", "TemplateType"};
inline constexpr LangCaption TemplateCopy{"Templates", "TemplateCopy", "TemplateCopy"};
inline constexpr LangCaption WindowsList{"Templates", "WindowsList", "List of Windows"};
// In Qt a "&" before a letter makes it the accelerator, here Alt+R, and is not shown itself. A
// translation brings its own "&" or has no accelerator, because its text replaces the English one
// whole.
inline constexpr LangCaption RefreshWindowsList{"Templates", "RefreshWindowsList", "&Refresh"};
inline constexpr LangCaption TemplateEdit{"Templates", "TemplateEdit", "Edit"};
inline constexpr LangCaption TemplateToClipboard{"Templates", "TemplateToClipboard", "Clip"};
inline constexpr LangCaption TemplateToActiveWindow{"Templates", "TemplateToActiveWindow", "Window"};
inline constexpr LangCaption TemplateAdd{"Templates", "TemplateAdd", "Add"};
inline constexpr LangCaption TemplateUpdate{"Templates", "TemplateUpdate", "Upd"};
inline constexpr LangCaption TemplateDelete{"Templates", "TemplateDelete", "Del"};
// The hints are keys of their own beside the short button texts, so a file can translate "Add" and
// still show the English hint, or the other way round.
inline constexpr LangCaption DevTypeAddHint{"Templates", "DevTypeAddHint",
                                            "Add a development type with the name typed below the list"};
inline constexpr LangCaption DevTypeUpdateHint{"Templates", "DevTypeUpdateHint",
                                               "Rename the selected development type to the name typed below the list"};
inline constexpr LangCaption DevTypeCopyHint{
    "Templates", "DevTypeCopyHint",
    "Copy the selected development type with its entries under the name typed below the list"};
inline constexpr LangCaption DevTypeDeleteHint{"Templates", "DevTypeDeleteHint",
                                               "Delete the selected development type and its entries"};
inline constexpr LangCaption TemplateAddHint{"Templates", "TemplateAddHint", "Add a template entry at the end of the grid"};
inline constexpr LangCaption TemplateUpdateHint{"Templates", "TemplateUpdateHint", "Store the entries of the grid"};
inline constexpr LangCaption TemplateDeleteHint{"Templates", "TemplateDeleteHint",
                                                "Delete the template entry of the current row"};
inline constexpr LangCaption IniFile{"Templates", "IniFile", "IniFile"};
inline constexpr LangCaption IniEdit{"Templates", "IniEdit", "Edit"};
inline constexpr LangCaption IniReload{"Templates", "IniReload", "Reload"};
// The numbers in the keys count from 1, while Qt counts grid columns from 0.
inline constexpr LangCaption GridColumn1{"Templates", "GridColumn1", "Nr"};
inline constexpr LangCaption GridColumn2{"Templates", "GridColumn2", "Type"};
inline constexpr LangCaption GridColumn3{"Templates", "GridColumn3", "File"};
} // namespace Templates

namespace Options {
inline constexpr LangCaption Caption{"Options", "Caption", "Options"};
inline constexpr LangCaption Author{"Options", "Author", "Author"};
inline constexpr LangCaption Name{"Options", "Name", "Name"};
inline constexpr LangCaption EMail{"Options", "EMail", "EMail"};
inline constexpr LangCaption WebSite{"Options", "WebSite", "WebSite"};
inline constexpr LangCaption ReplaceAuthorInfo{"Options", "ReplaceAuthorInfo", "ReplaceAuthorInfo"};
inline constexpr LangCaption TemplateDir{"Options", "TemplateDir", "TemplateDir"};
inline constexpr LangCaption Various{"Options", "Various", "Various"};
inline constexpr LangCaption LanguageFile{"Options", "LanguageFile", "LanguageFile"};
inline constexpr LangCaption SaveOptions{"Options", "SaveOptions", "Save Option"};
inline constexpr LangCaption Hotkey{"Options", "Hotkey", "Quick picker hotkey"};
inline constexpr LangCaption HotkeyHint{"Options", "HotkeyHint",
                                        "Opens the quick picker from any program. Empty: no hotkey."};
inline constexpr LangCaption PasteKey{"Options", "PasteKey", "Paste key"};
// The adjacent literals join into one text, so the space at the end of the first line is needed
// between "settings" and "file". The example in it stands for the line Tk=Ctrl+V below
// [PasteKeys].
inline constexpr LangCaption PasteKeyHint{
    "Options", "PasteKeyHint",
    "A paste sends this key. Another key for a program: add its window class to [PasteKeys] in the settings "
    "file, e.g. Tk=Ctrl+V."};
// The English text is the same in every language that lacks the key, so it is the hint below that
// says what the button does.
inline constexpr LangCaption Browse{"Options", "Browse", "..."};
inline constexpr LangCaption BrowseHint{"Options", "BrowseHint", "Choose in a file dialog"};
inline constexpr LangCaption LanguageFiles{"Options", "LanguageFiles", "Language files"};
inline constexpr LangCaption KeepPasteOnClipboard{
    "Options", "KeepPasteOnClipboard", "Leave a pasted template on the clipboard"};
} // namespace Options

namespace Editor {
inline constexpr LangCaption Caption{"Editor", "Caption", "Editor"};
inline constexpr LangCaption MemoFileLabel{"Editor", "MemoFileLabel", "File:"};
// The English accelerators of this section are all different: N, O, S, A, P, T, F, R, C and M. A
// new caption with a "&" needs another letter, or Qt finds two widgets for one shortcut and does
// not click either.
inline constexpr LangCaption MemoNew{"Editor", "MemoNew", "&New"};
inline constexpr LangCaption MemoOpen{"Editor", "MemoOpen", "&Open"};
inline constexpr LangCaption MemoSave{"Editor", "MemoSave", "&Save"};
inline constexpr LangCaption MemoSaveAs{"Editor", "MemoSaveAs", "Save &as"};
inline constexpr LangCaption MemoPrint{"Editor", "MemoPrint", "&Print"};
inline constexpr LangCaption MemoPrintSetup{"Editor", "MemoPrintSetup", "Printse&t"};
inline constexpr LangCaption MemoFindLabel{"Editor", "MemoFindLabel", "Find"};
inline constexpr LangCaption MemoFind{"Editor", "MemoFind", "&Find"};
// The replace field's label has a key of its own so that it can have an
// accelerator other than its button's; without it, the button's key serves.
inline constexpr LangCaption MemoReplaceLabel{"Editor", "MemoReplaceLabel", "Replace", "MemoReplace"};
// Serves the label above too: with MemoReplace=&Change in the file and no MemoReplaceLabel, both
// show "&Change". Renaming this key means changing the label's orKey as well.
inline constexpr LangCaption MemoReplace{"Editor", "MemoReplace", "&Replace"};
inline constexpr LangCaption MemoReplaceAll{"Editor", "MemoReplaceAll", "Repla&ce all"};
inline constexpr LangCaption MemoMatchCase{"Editor", "MemoMatchCase", "&Match case"};
inline constexpr LangCaption MemoModified{"Editor", "MemoModified", "Modified"};
// The file dialogs' kinds of file.
inline constexpr LangCaption AllFiles{"Editor", "AllFiles", "All files"};
// Read from [Editor], so it is independent of the caption in [Templates] that has the same English
// text.
inline constexpr LangCaption TemplateFiles{"Editor", "TemplateFiles", "Templates"};
inline constexpr LangCaption TextFiles{"Editor", "TextFiles", "Text files"};
// The buttons of the question about a file changed on disk.
inline constexpr LangCaption ReloadFromDisk{"Editor", "ReloadFromDisk", "Reload"};
inline constexpr LangCaption KeepText{"Editor", "KeepText", "Keep this text"};
} // namespace Editor

namespace Picker {
inline constexpr LangCaption Caption{"Picker", "Caption", "Quorvel quick picker"};
inline constexpr LangCaption Search{"Picker", "Search", "Type words of the development type, type or file"};
// Names keys in its text, so a change to what Enter, Shift+Enter or Esc does must be made here and
// in the translations too.
inline constexpr LangCaption Hint{"Picker", "Hint", "Enter pastes, Shift+Enter copies, Esc closes"};
} // namespace Picker

} // namespace Cap

// The popup menus' captions: fixed, not taken from the language file.
namespace PopupCaption {
// These are bare pointers without section or key, so they cannot be passed to GetLangCaption.
// "Add" here stays English even when the file translates DevTypeAdd.
inline constexpr const char *DevTypes = "--- Developmenttypes ---";
inline constexpr const char *Templates = "--- Templates ---";
inline constexpr const char *Add = "Add";
inline constexpr const char *Update = "Update";
inline constexpr const char *Copy = "Copy";
inline constexpr const char *Delete = "Delete";
inline constexpr const char *InsertDateAndTime = "Insert Date and Time";
inline constexpr const char *InsertAuthorInfo = "Insert Authorinfo";
inline constexpr const char *ClearMemo = "Clear Memo";
inline constexpr const char *SelectAll = "Select All";
inline constexpr const char *CopyClipboard = "Copy Clipboard";
inline constexpr const char *CutClipboard = "Cut Clipboard";
inline constexpr const char *PasteClipboard = "Paste Clipboard";
inline constexpr const char *SendText = "SendText";
} // namespace PopupCaption
