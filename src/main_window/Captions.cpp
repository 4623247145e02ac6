/*
 * Brings the main window into line with the settings file, in a fixed order that ReadIni keeps. It
 * locates the settings file, reads from it which language file to use, and settles on that file or
 * the default one. Only then do applyCaptions and applyOptions fill the controls, since both
 * depend on the paths held in state. The lists of development types and templates come last. A
 * file that cannot be used ends the run with an error box and false.
 */
#include "main_window/TfrmTemplates.h"

#include "controls/ClickCheckBox.h"
#include "catalogue/Options.h"
#include "pages/editor/EditorPage.h"
#include "core/MessageFormat.h"
#include "platform/Services.h"
#include "core/SettingsFileProblem.h"
#include "core/TextFile.h"
#include "UMisc/UMisc.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Loading the settings: locating the settings and language files, the
// captions of every page and the option values.

namespace {

const QString SettingsFileName = QStringLiteral("quorvel.ini");

// Must stay equal to the number of Messages::LanguageFileReplaced, as both stand for the same key
// of the language file.
constexpr qint32 LanguageFileReplaced = 19;

// The folder a file of this name is looked for in: the current folder, or
// the name's own folder when it has one.
QString folderLookedIn(const QString &name)
{
    // QDir::filePath leaves an absolute name as it is and puts a relative one under the current
    // folder. With /opt/app as the current folder, "quorvel.ini" gives /opt/app and "lang/en.lng"
    // gives /opt/app/lang.
    return QFileInfo(QDir::current().filePath(toLocalSeparators(name))).absolutePath();
}

// The file's full name; empty, after an error box that names the file and
// says what is wrong with it, when the file cannot be used.
QString locateStartupFile(const QString &what, const QString &name)
{
    const QString path = LocateFile(name);
    // When LocateFile finds nothing, the path under the current folder is examined instead, so
    // that the box can name a more exact problem than a missing file if there is one.
    SettingsFileProblem problem =
        settingsFileProblem(path.isEmpty() ? QDir::current().filePath(toLocalSeparators(name)) : path);
    if (!path.isEmpty() && problem == SettingsFileProblem::None)
        return path;
    // The file was not located, yet the examined path shows no problem. It is reported as missing,
    // so that describeSettingsFileProblem below is not asked to describe None.
    if (problem == SettingsFileProblem::None)
        problem = SettingsFileProblem::Missing;
    const QString folder = folderLookedIn(name);
    // The values go into one arg call, which fills the places in a single pass. With chained
    // calls, a "%2" inside a file name would be taken for a place to fill.
    const QString reason = problem == SettingsFileProblem::Missing
        ? QStringLiteral("%1 \"%2\" was not found in the folder \"%3\".").arg(what, name, folder)
        : QStringLiteral("%1 \"%2\" in the folder \"%3\" %4.").arg(what, name, folder, describeSettingsFileProblem(problem));
    // Fixed English text, because this also runs before a language file has been settled on.
    dialogs().showMessage(MessageKind::Error, reason + QStringLiteral("\n\nQuorvel cannot start without it."));
    return {};
}

} // namespace

// Makes the same two tests as locateStartupFile but shows no box, so ReadIni can try one file and
// then the other before it reports anything.
bool TfrmTemplates::languageFileUsable(const QString &name)
{
    const QString path = LocateFile(name);
    return !path.isEmpty() && settingsFileProblem(path) == SettingsFileProblem::None;
}

void TfrmTemplates::showLangMessageOr(MessageKind kind, qint32 number, const QString &englishText,
                                      const QString &arg1, const QString &arg2)
{
    // The English text is handed over as the default, so the box has something to say even when
    // the language file lacks this message.
    const QString text = ReadIniStr(state.LngFileName, QStringLiteral("Messages"), NumToStr(number), englishText);
    dialogs().showMessage(kind, formatMessage(text, arg1, arg2, number, state.LngFileName));
}

// On false no control has been changed yet, but state already holds the outcome: the path of the
// file that failed is empty. The caller must not go on working with these paths.
bool TfrmTemplates::ReadIni()
{
    state.settingsRefusalShown = false;

    state.IniFileName = locateStartupFile(QStringLiteral("The settings file"), SettingsFileName);
    if (state.IniFileName.isEmpty())
        return false;

    // A language file that is gone (a typo, a file deleted) must not keep
    // the program from starting while the English one is there.
    const QString languageFile = readOptions(state.IniFileName).languageFile;
    // True only if the named file fails and the default one is usable. If both fail it is false,
    // so the error box below names the file from the settings, which is the one the user can
    // correct.
    const bool replaced = !languageFileUsable(languageFile) && languageFileUsable(DefaultLanguageFile);
    // Tests the chosen file once more, this time to get its full path, or to show the error box
    // when neither file will do.
    state.LngFileName =
        locateStartupFile(QStringLiteral("The language file"), replaced ? DefaultLanguageFile : languageFile);
    if (state.LngFileName.isEmpty())
        return false;

    // Needs state.LngFileName, and also sets up the grid that SetTemplateTypes fills further down.
    applyCaptions();
    applyOptions();
    // Has to follow applyOptions, which puts the unusable name from the settings into the same
    // field.
    if (replaced) {
        // Saving the options then stores the file in use.
        edLanguageFile->setText(DefaultLanguageFile);
        showLangMessageOr(MessageKind::Warning, LanguageFileReplaced,
                          QStringLiteral("The language file '%s' named in the settings was not found, or it cannot be "
                                         "read, so Quorvel shows its texts from '%s'. Choose a language file on the "
                                         "Options page."),
                          languageFile, DefaultLanguageFile);
    }
    applyHotkeyOption();
    // SetDevTypes selects a development type and sets state.ActDevType. SetTemplateTypes loads the
    // entries of that type, and applyStandardMark compares the selected position with the standard
    // one, so neither can come before it.
    SetDevTypes();
    SetTemplateTypes();
    applyStandardMark();
    return true;
}

// Every caption, in the order of the language file's sections.
void TfrmTemplates::applyCaptions()
{
    // A caption from the language file; a missing or empty key gives the default.
    const auto lng = [this](const char *section, const char *key, const char *def) {
        // The defaults are read as Latin-1, unlike the UTF-8 texts of the message table, so a
        // default with other characters would come out garbled.
        return ReadIniStr(state.LngFileName, QString::fromLatin1(section), QString::fromLatin1(key),
                          QString::fromLatin1(def));
    };
    // The tab is found through its page, not by a fixed index, so the captions stay right when the
    // tabs are put in another order.
    const auto setTabCaption = [this](QWidget *page, const QString &caption) {
        pcQuorvel->setTabText(pcQuorvel->indexOf(page), caption);
    };

    bbOK->setText(lng("Global", "OK", "OK"));
    bbHelp->setText(lng("Global", "Help", "Help"));

    setTabCaption(tsTemplates, lng("Templates", "Caption", "Templates"));
    lblDevType->setText(lng("Templates", "DevTypes", "DevTypes"));
    bbAddDT->setText(lng("Templates", "DevTypeAdd", "Add"));
    bbUpdateDT->setText(lng("Templates", "DevTypeUpdate", "Upd"));
    bbCopyDT->setText(lng("Templates", "DevTypeCopy", "Copy"));
    bbDeleteDT->setText(lng("Templates", "DevTypeDelete", "Del"));
    cbDevTypeStandard->setText(lng("Templates", "DevTypeStandard", "Standard"));
    lblDevTypeComment->setText(lng("Templates", "DevTypeComment", "Comment"));
    lblTemplateType->setText(lng("Templates", "TemplateType", "TemplateType"));
    lblTemplateCopy->setText(lng("Templates", "TemplateCopy", "TemplateCopy"));
    lblWindowsList->setText(lng("Templates", "WindowsList", "List of Windows"));
    bbTemplateEdit->setText(lng("Templates", "TemplateEdit", "Edit"));
    bbTemplateToClipboard->setText(lng("Templates", "TemplateToClipboard", "Clip"));
    bbTemplateToActiveWindow->setText(lng("Templates", "TemplateToActiveWindow", "Window"));
    bbAddTT->setText(lng("Templates", "TemplateAdd", "Add"));
    bbUpdateTT->setText(lng("Templates", "TemplateUpdate", "Upd"));
    bbUpdateTT->setVisible(false);
    bbDeleteTT->setText(lng("Templates", "TemplateDelete", "Del"));
    // The short captions say what they do in their tooltips.
    bbAddDT->setToolTip(lng("Templates", "DevTypeAddHint", "Add a development type with the name typed below the list"));
    bbUpdateDT->setToolTip(lng("Templates", "DevTypeUpdateHint",
                               "Rename the selected development type to the name typed below the list"));
    bbCopyDT->setToolTip(lng("Templates", "DevTypeCopyHint",
                             "Copy the selected development type with its entries under the name typed below the list"));
    bbDeleteDT->setToolTip(lng("Templates", "DevTypeDeleteHint", "Delete the selected development type and its entries"));
    bbAddTT->setToolTip(lng("Templates", "TemplateAddHint", "Add a template entry at the end of the grid"));
    bbUpdateTT->setToolTip(lng("Templates", "TemplateUpdateHint", "Store the entries of the grid"));
    bbDeleteTT->setToolTip(lng("Templates", "TemplateDeleteHint", "Delete the template entry of the current row"));
    lblIniFile->setText(lng("Templates", "IniFile", "IniFile"));
    bbIniEdit->setText(lng("Templates", "IniEdit", "Edit"));
    bbIniReload->setText(lng("Templates", "IniReload", "Reload"));

    // Reads the grid's column titles from the language file as well, so it belongs to this pass
    // over the captions.
    setUpCatalogueControls();

    setTabCaption(tsOptions, lng("Options", "Caption", "Options"));
    lblAuthor->setText(lng("Options", "Author", "Author"));
    lblAuthorName->setText(lng("Options", "Name", "Name"));
    lblAuthorEMail->setText(lng("Options", "EMail", "EMail"));
    lblAuthorWebSite->setText(lng("Options", "WebSite", "WebSite"));
    cbReplaceAuthorInfo->setText(lng("Options", "ReplaceAuthorInfo", "ReplaceAuthorInfo"));
    lblTemplateDir->setText(lng("Options", "TemplateDir", "TemplateDir"));
    // A stored value among the captions. applyOptions puts the same option into
    // state.TemplatePath, so the field and the folder in use agree after loading.
    edTemplateDir->setText(readOptions(state.IniFileName).templateDir);
    lblVarious->setText(lng("Options", "Various", "Various"));
    lblLanguageFile->setText(lng("Options", "LanguageFile", "LanguageFile"));
    edLanguageFile->setText(state.LngFileName);
    bbSaveOptions->setText(lng("Options", "SaveOptions", "Save Option"));

    setTabCaption(tsEditor, lng("Editor", "Caption", "Editor"));
    tsEditor->applyCaptions(state.LngFileName);
}

void TfrmTemplates::applyOptions()
{
    // One read serves all the fields below, so they show a single state of the settings file.
    const Options options = readOptions(state.IniFileName);
    // Used for the three author fields only; the template folder and the language file are taken
    // just as readOptions returns them.
    const auto orDefault = [](const QString &value, const char *def) {
        return value.isEmpty() ? QString::fromLatin1(def) : value;
    };
    edAuthorName->setText(orDefault(options.name, "Author"));
    edAuthorEMail->setText(orDefault(options.eMail, "name@example.com"));
    edAuthorWebSite->setText(orDefault(options.webSite, "https://www.example.com"));
    state.TemplatePath = options.templateDir;
    // Replaces the full path that applyCaptions put here with the name from the settings, so that
    // saving the options does not turn a short name into a full path.
    edLanguageFile->setText(options.languageFile);
    cbReplaceAuthorInfo->setChecked(options.replaceAuthorInfo);
}
