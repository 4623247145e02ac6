#pragma once

#include "catalogue/LoadedSettings.h"

#include <QWidget>

class QCheckBox;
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

    void bbSaveOptionsClick();

    // Whether start-up could read a language file of this name.
    static bool languageFileUsable(const QString &name);

signals:
    // The hotkey field's sequence was stored, as QKeySequence's portable text.
    void hotkeyStored(const QString &hotkey);

private:
    void createControls();
    void arrangeControls();

    const LoadedSettings &m_loaded;
    SettingsWrites &m_writes;

    // --- Controls, under their established names ----------------------------
    QLabel *lblAuthor = nullptr;
    QLabel *lblAuthorName = nullptr;
    QLabel *lblAuthorEMail = nullptr;
    QLabel *lblAuthorWebSite = nullptr;
    QLabel *lblVarious = nullptr;
    QLabel *lblTemplateDir = nullptr;
    QLabel *lblLanguageFile = nullptr;
    QLineEdit *edAuthorName = nullptr;
    QLineEdit *edAuthorEMail = nullptr;
    QLineEdit *edAuthorWebSite = nullptr;
    QLineEdit *edTemplateDir = nullptr;
    QLineEdit *edLanguageFile = nullptr;
    QCheckBox *cbReplaceAuthorInfo = nullptr;
    QPushButton *bbSaveOptions = nullptr;
    QLabel *lblHotkey = nullptr;
    QKeySequenceEdit *edHotkey = nullptr;
    QLabel *lblHotkeyHint = nullptr;
    QLabel *lblPasteKey = nullptr;
    QLineEdit *edPasteKey = nullptr;
    QLabel *lblPasteKeyHint = nullptr;
    QCheckBox *cbKeepPasteOnClipboard = nullptr;
};
