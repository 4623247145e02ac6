#pragma once

#include "catalogue/LoadedSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsWrites;

// The Options page: the author data, the template folder, the language file,
// the placeholder switch and the quick picker's hotkey, stored with one
// button.
class OptionsPage : public QWidget {
    Q_OBJECT
public:
    OptionsPage(const LoadedSettings &loaded, SettingsWrites &writes, QWidget *parent = nullptr);

    // The captions of section Options of the language file.
    void applyCaptions();
    // The fields as the settings file holds them.
    void applyOptions();
    // Shows the language file that is in use in place of the stored one.
    void showLanguageFile(const QString &name);
    QString authorName() const;

    // Shows the hotkey as stored.
    void showHotkey(const QString &hotkey);
    // Without a hotkey to be had here, the field is disabled and says why.
    void disableHotkey(const QString &why);
    void setHotkeyToolTip(const QString &text);

    // True when the options were stored. A language file that cannot be
    // read, or a template folder other than the stored one that is not
    // there, is refused with a message naming it, and nothing is stored.
    bool saveOptions();

    // Before the page is left or the window closes: asks Save, Discard or
    // Cancel about unsaved edits. True when the caller may go on: nothing
    // unsaved, Discard (the fields show the stored options again), or Save
    // with the options stored.
    bool askAboutUnsavedEdits();

    // Whether start-up could read a language file of this name.
    static bool languageFileUsable(const QString &name);

signals:
    // The hotkey field's sequence was stored, as QKeySequence's portable text.
    void hotkeyStored(const QString &hotkey);

private:
    // What the fields hold, as the user may change it.
    struct Fields {
        QString name, eMail, webSite, templateDir, languageFile, hotkey;
        bool replaceAuthorInfo = false;
        bool keepPasteOnClipboard = false;
        bool operator==(const Fields &) const = default;
    };

    void createControls();
    void arrangeControls();
    void connectHandlers();
    // Whether the template folder of this name is there.
    static bool templateFolderUsable(const QString &templateDir);
    // Whether a field differs from the options last shown or stored.
    bool hasUnsavedEdits() const;
    void browseTemplateFolder();
    void browseLanguageFile();
    Fields fields() const;
    void showFields(const Fields &shown);
    // The fields as they are now count as stored.
    void markStored();
    // The language files beside the settings file, in the language field's list.
    void offerLanguageFiles();
    void useChosenLanguageFile(int index);

    const LoadedSettings &m_loaded;
    SettingsWrites &m_writes;
    Fields m_stored;

    QLabel *m_authorLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLabel *m_webSiteLabel = nullptr;
    QLabel *m_variousLabel = nullptr;
    QLabel *m_templateFolderLabel = nullptr;
    QLabel *m_languageFileLabel = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_emailEdit = nullptr;
    QLineEdit *m_webSiteEdit = nullptr;
    QLineEdit *m_templateFolderEdit = nullptr;
    QLineEdit *m_languageFileEdit = nullptr;
    // The language field: m_languageFileEdit with the shipped language files
    // offered by their language's name.
    QComboBox *m_languageFileChoice = nullptr;
    QPushButton *m_browseTemplateFolderButton = nullptr;
    QPushButton *m_browseLanguageFileButton = nullptr;
    QCheckBox *m_replaceAuthorInfoCheckBox = nullptr;
    QPushButton *m_saveOptionsButton = nullptr;
    QLabel *m_hotkeyLabel = nullptr;
    QKeySequenceEdit *m_hotkeyEdit = nullptr;
    QLabel *m_hotkeyHint = nullptr;
    QLabel *m_pasteKeyLabel = nullptr;
    QLineEdit *m_pasteKeyEdit = nullptr;
    QLabel *m_pasteKeyHint = nullptr;
    QCheckBox *m_keepPasteOnClipboardCheckBox = nullptr;
};
