/*
 * Holds the program's captions as compile-time constants. A LanguageCaption is not the text itself
 * but says where to look for it, and captionText turns it into a QString for a given language
 * file. The nested namespaces mirror the file's sections, so the same short name can serve in
 * several of them. The popup captions at the end are plain strings that bypass this lookup.
 */
#pragma once

#include <QString>

// Every caption of the program: those the language file gives (its section
// and key, with the English text shown when the file lacks the key or leaves
// it empty) and the popup menus' fixed captions.

struct LanguageCaption {
    // The entries below fill the fields by position, so a new field belongs at the end, with a
    // default as orKey has; anywhere else it would shift their values.
    const char *section;
    // Part of the language file's format: changing this string cuts off the translations in
    // existing files, while renaming the constant touches only the code.
    const char *key;
    // Being UTF-8, it has to be converted as such and not as Latin-1 once a text goes beyond
    // ASCII. It may be empty, as for Language and Locale, but is not null in any entry.
    const char *english; // UTF-8
    // A key of the same section whose text serves when the file lacks key.
    const char *orKey = nullptr;
};

// The caption's text from the language file (key, else orKey), or its
// English text.
QString captionText(const QString &lngFile, const LanguageCaption &caption);

namespace Captions {

namespace Global {
// The texts of this section belong to no single page.
inline constexpr LanguageCaption OK{"Global", "OK", "OK"};
inline constexpr LanguageCaption Help{"Global", "Help", "Help"};
// The language the file's texts are in, in that language.
inline constexpr LanguageCaption Language{"Global", "Language", ""};
// The language as a locale name ("de"), for the texts of Qt's own dialogs.
inline constexpr LanguageCaption Locale{"Global", "Locale", ""};
} // namespace Global

namespace Templates {
// The key Caption occurs in the sections Templates, Options, Editor and Picker, and only the
// section tells them apart.
inline constexpr LanguageCaption Caption{"Templates", "Caption", "Templates"};
// Here the English text equals the key, but the two serve different ends: the text may be reworded
// freely, the key may not.
inline constexpr LanguageCaption DevTypes{"Templates", "DevTypes", "DevTypes"};
inline constexpr LanguageCaption DevTypeAdd{"Templates", "DevTypeAdd", "Add"};
// The same short "Upd" stands on TemplateUpdate too, yet with another meaning: this one renames a
// development type, that one stores the grid. Separate keys let a translation word them
// differently.
inline constexpr LanguageCaption DevTypeUpdate{"Templates", "DevTypeUpdate", "Upd"};
inline constexpr LanguageCaption DevTypeCopy{"Templates", "DevTypeCopy", "Copy"};
inline constexpr LanguageCaption DevTypeDelete{"Templates", "DevTypeDelete", "Del"};
inline constexpr LanguageCaption DevTypeStandard{"Templates", "DevTypeStandard", "Standard"};
inline constexpr LanguageCaption DevTypeComment{"Templates", "DevTypeComment", "Comment"};
inline constexpr LanguageCaption TemplateType{"Templates", "TemplateType", "TemplateType"};
inline constexpr LanguageCaption TemplateCopy{"Templates", "TemplateCopy", "TemplateCopy"};
inline constexpr LanguageCaption WindowsList{"Templates", "WindowsList", "List of Windows"};
// The & marks the next letter as the accelerator, here Alt+R. It is part of the text, so a
// translation sets its own.
inline constexpr LanguageCaption RefreshWindowsList{"Templates", "RefreshWindowsList", "&Refresh"};
inline constexpr LanguageCaption TemplateEdit{"Templates", "TemplateEdit", "Edit"};
inline constexpr LanguageCaption TemplateToClipboard{"Templates", "TemplateToClipboard", "Clip"};
inline constexpr LanguageCaption TemplateToActiveWindow{"Templates", "TemplateToActiveWindow", "Window"};
inline constexpr LanguageCaption TemplateAdd{"Templates", "TemplateAdd", "Add"};
inline constexpr LanguageCaption TemplateUpdate{"Templates", "TemplateUpdate", "Upd"};
inline constexpr LanguageCaption TemplateDelete{"Templates", "TemplateDelete", "Del"};
// A hint's key is that of its caption with Hint added, here DevTypeAdd and DevTypeAddHint. The
// wording "below the list" describes the layout and has to follow if the name field moves.
inline constexpr LanguageCaption DevTypeAddHint{"Templates", "DevTypeAddHint",
                                            "Add a development type with the name typed below the list"};
inline constexpr LanguageCaption DevTypeUpdateHint{"Templates", "DevTypeUpdateHint",
                                               "Rename the selected development type to the name typed below the list"};
inline constexpr LanguageCaption DevTypeCopyHint{
    "Templates", "DevTypeCopyHint",
    "Copy the selected development type with its entries under the name typed below the list"};
inline constexpr LanguageCaption DevTypeDeleteHint{"Templates", "DevTypeDeleteHint",
                                               "Delete the selected development type and its entries"};
inline constexpr LanguageCaption TemplateAddHint{"Templates", "TemplateAddHint", "Add a template entry at the end of the grid"};
// Speaks of the entries of the whole grid, whereas the delete hint after it is about the current
// row alone.
inline constexpr LanguageCaption TemplateUpdateHint{"Templates", "TemplateUpdateHint", "Store the entries of the grid"};
inline constexpr LanguageCaption TemplateDeleteHint{"Templates", "TemplateDeleteHint",
                                                "Delete the template entry of the current row"};
inline constexpr LanguageCaption IniFile{"Templates", "IniFile", "IniFile"};
// Has the same English text as TemplateEdit but a key of its own, so a translation can tell
// editing the settings file from editing a template.
inline constexpr LanguageCaption IniEdit{"Templates", "IniEdit", "Edit"};
inline constexpr LanguageCaption IniReload{"Templates", "IniReload", "Reload"};
// These three keys carry a column's position and not its meaning. If the columns change places,
// existing language files would put the old headings over the wrong ones.
inline constexpr LanguageCaption GridColumn1{"Templates", "GridColumn1", "Nr"};
inline constexpr LanguageCaption GridColumn2{"Templates", "GridColumn2", "Type"};
inline constexpr LanguageCaption GridColumn3{"Templates", "GridColumn3", "File"};
} // namespace Templates

namespace Options {
inline constexpr LanguageCaption Caption{"Options", "Caption", "Options"};
inline constexpr LanguageCaption Author{"Options", "Author", "Author"};
inline constexpr LanguageCaption Name{"Options", "Name", "Name"};
inline constexpr LanguageCaption EMail{"Options", "EMail", "EMail"};
inline constexpr LanguageCaption WebSite{"Options", "WebSite", "WebSite"};
// Like several entries of this section it shows its bare key as the English text, so a file
// without this key gives the user the run-together word.
inline constexpr LanguageCaption ReplaceAuthorInfo{"Options", "ReplaceAuthorInfo", "ReplaceAuthorInfo"};
inline constexpr LanguageCaption TemplateDir{"Options", "TemplateDir", "TemplateDir"};
inline constexpr LanguageCaption Various{"Options", "Various", "Various"};
inline constexpr LanguageCaption LanguageFile{"Options", "LanguageFile", "LanguageFile"};
inline constexpr LanguageCaption SaveOptions{"Options", "SaveOptions", "Save Option"};
inline constexpr LanguageCaption Hotkey{"Options", "Hotkey", "Quick picker hotkey"};
// Tells the user that an empty field means no hotkey, so the text has to change along with that
// rule.
inline constexpr LanguageCaption HotkeyHint{"Options", "HotkeyHint",
                                        "Opens the quick picker from any program. Empty: no hotkey."};
inline constexpr LanguageCaption PasteKey{"Options", "PasteKey", "Paste key"};
// The compiler joins the two literals, so the space that ends the first one is needed. [PasteKeys]
// and the form Tk=Ctrl+V, window class on the left and key on the right, are settings file syntax
// that a translation must leave as it is.
inline constexpr LanguageCaption PasteKeyHint{
    "Options", "PasteKeyHint",
    "A paste sends this key. Another key for a program: add its window class to [PasteKeys] in the settings "
    "file, e.g. Tk=Ctrl+V."};
// Three dots say little by themselves; BrowseHint below carries the explanation.
inline constexpr LanguageCaption Browse{"Options", "Browse", "..."};
inline constexpr LanguageCaption BrowseHint{"Options", "BrowseHint", "Choose in a file dialog"};
inline constexpr LanguageCaption LanguageFiles{"Options", "LanguageFiles", "Language files"};
inline constexpr LanguageCaption KeepPasteOnClipboard{
    "Options", "KeepPasteOnClipboard", "Leave a pasted template on the clipboard"};
} // namespace Options

namespace Editor {
// The accelerators of this section are N, O, S, A, P, T, F, R, C and M, with no letter used twice.
// A new caption needs a free one, as Qt does not trigger a button directly when two visible ones
// share a letter.
inline constexpr LanguageCaption Caption{"Editor", "Caption", "Editor"};
inline constexpr LanguageCaption MemoFileLabel{"Editor", "MemoFileLabel", "File:"};
inline constexpr LanguageCaption MemoNew{"Editor", "MemoNew", "&New"};
inline constexpr LanguageCaption MemoOpen{"Editor", "MemoOpen", "&Open"};
inline constexpr LanguageCaption MemoSave{"Editor", "MemoSave", "&Save"};
inline constexpr LanguageCaption MemoSaveAs{"Editor", "MemoSaveAs", "Save &as"};
inline constexpr LanguageCaption MemoPrint{"Editor", "MemoPrint", "&Print"};
// T keeps clear of the P of Print and the S of Save.
inline constexpr LanguageCaption MemoPrintSetup{"Editor", "MemoPrintSetup", "Printse&t"};
// Has no accelerator, as Alt+F belongs to the button after it.
inline constexpr LanguageCaption MemoFindLabel{"Editor", "MemoFindLabel", "Find"};
inline constexpr LanguageCaption MemoFind{"Editor", "MemoFind", "&Find"};
// The replace field's label has a key of its own so that it can have an
// accelerator other than its button's; without it, the button's key serves.
inline constexpr LanguageCaption MemoReplaceLabel{"Editor", "MemoReplaceLabel", "Replace", "MemoReplace"};
// Also the fallback for the label above, the one entry with an orKey. A file that gives only this
// key puts its text on both the label and the button; with neither key, the label reads "Replace"
// and the button "&Replace".
inline constexpr LanguageCaption MemoReplace{"Editor", "MemoReplace", "&Replace"};
inline constexpr LanguageCaption MemoReplaceAll{"Editor", "MemoReplaceAll", "Repla&ce all"};
inline constexpr LanguageCaption MemoMatchCase{"Editor", "MemoMatchCase", "&Match case"};
inline constexpr LanguageCaption MemoModified{"Editor", "MemoModified", "Modified"};
// The file dialogs' kinds of file.
inline constexpr LanguageCaption AllFiles{"Editor", "AllFiles", "All files"};
// Reads like the caption of the Templates page but is looked up in the Editor section, so the two
// are translated separately.
inline constexpr LanguageCaption TemplateFiles{"Editor", "TemplateFiles", "Templates"};
inline constexpr LanguageCaption TextFiles{"Editor", "TextFiles", "Text files"};
// The buttons of the question about a file changed on disk.
inline constexpr LanguageCaption ReloadFromDisk{"Editor", "ReloadFromDisk", "Reload"};
// Names the outcome rather than saying "No", so the button can be understood without reading the
// question again.
inline constexpr LanguageCaption KeepText{"Editor", "KeepText", "Keep this text"};
} // namespace Editor

namespace Picker {
// Contains the program's name, which a language file can therefore replace along with the rest.
inline constexpr LanguageCaption Caption{"Picker", "Caption", "Quorvel quick picker"};
inline constexpr LanguageCaption Search{"Picker", "Search", "Type words of the development type, type or file"};
// Only describes the keys: changing what Enter, Shift+Enter or Esc does calls for a new text here
// and in the language files.
inline constexpr LanguageCaption Hint{"Picker", "Hint", "Enter pastes, Shift+Enter copies, Esc closes"};
} // namespace Picker

} // namespace Captions

// The popup menus' captions: fixed, not taken from the language file.
namespace PopupCaption {
// These are bare strings without section or key, so captionText cannot take them and they stay
// English whatever the language file says. The dashes are part of the text.
inline constexpr const char *DevTypes = "--- Developmenttypes ---";
inline constexpr const char *Templates = "--- Templates ---";
inline constexpr const char *Add = "Add";
// Written out in full, unlike the "Upd" of the page's buttons; the two are separate constants, and
// changing one leaves the other alone.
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
inline constexpr const char *Undo = "Undo";
} // namespace PopupCaption
