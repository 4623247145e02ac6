#pragma once

#include "catalogue/CatalogueStore.h"
#include "catalogue/LoadedSettings.h"
#include "catalogue/TemplateFile.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ClickCheckBox;
class DevTypeList;
class DevTypeListModel;
class EntryGrid;
class EntryTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SettingsWrites;

// What the Templates page shows: the development type the grid holds and is
// stored under, and the entry chosen in it.
struct CatalogueSelection {
    QString devType;
    QString entryName;
    QString entryFile; // relative to the template folder
    qint32 devTypeCount = 0;
    qint32 entryCount = 0;
};

// The Templates page: the development types and the grid of the entries of
// the one shown, their editing, the filled-in template of the chosen entry,
// and the list of the desktop's windows to paste it into.
class TemplatesPage : public QWidget {
    Q_OBJECT
public:
    TemplatesPage(const LoadedSettings &loaded, SettingsWrites &writes, QWidget *parent = nullptr);

    const CatalogueSelection &selection() const { return m_selection; }

    // The captions of section Templates of the language file, then the list
    // and the grid as the settings file holds them.
    void applyCaptions();
    void load();

    // The AutoCopy selection ("NAME.ROW") of the command line; true when it
    // named a listed development type.
    bool selectAutoCopyEntry(const QString &autoCopy);

    // --- Catalogue view -----------------------------------------------------
    // Shows the development type's entries in the grid, without storing the
    // grid's present rows first and without selecting it in the list.
    void showDevType(const QString &name);
    // Shows the development type selected in the list, after storing what
    // the user changed in the grid under the one shown so far.
    void showSelectedDevType();
    // Shows the list and the grid as the settings file holds them now, after
    // another window or program changed it, keeping the selection, the
    // current cell and an open cell editor; what the user changed in the
    // grid is stored on top of the file first.
    void followSettingsFile();

    // --- Catalogue editing --------------------------------------------------
    void addDevType();
    void renameDevType();
    void copyDevType();
    void deleteDevType();
    void toggleStandard();
    void addEntry();
    // Stores the grid's rows that the user changed under the development
    // type shown; false when the settings file refused them.
    bool storeEntries();
    void deleteEntry();
    // Changes back the last change this page made to the catalogue, on top
    // of what other writers changed since, and shows the result.
    void undo();

    // --- Template output ----------------------------------------------------
    // Shows the grid's current entry, filled in.
    void showCurrentEntry();
    void copyToClipboard();
    // The chosen entry filled in now, shown afresh in the view (which keeps
    // the place the reader scrolled to).
    EntryText renderChosenEntry();
    // The chosen entry's template file, absolute; empty when none is chosen.
    QString chosenTemplatePath() const;

    // --- Window list --------------------------------------------------------
    // Lists the other programs' windows that have a title and are shown or
    // minimized, in the order of their titles, the first one chosen.
    void fillWindowList();
    // The same, keeping the chosen window chosen while it is listed.
    void refreshWindowList();
    void pasteIntoChosenWindow();

signals:
    // The development type or the entry shown changed.
    void selectionChanged();
    // A template was filled in and shown, once for each thing the user did.
    void templateRendered();
    // A passing note for the status bar.
    void statusMessage(const QString &text);
    // The picture was clicked: the about box should show.
    void aboutRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One change of the catalogue that undo() takes back, in the words of
    // the status bar ("deleting the development type \"Letters\"").
    struct UndoStep {
        QString what;
        QString shownBefore; // the development type shown before it
        CatalogueState before;
        CatalogueState after;
    };
    static constexpr qsizetype MaxUndoSteps = 100;

    void createControls();
    void arrangeControls();
    void orderTabStops();
    void connectHandlers();
    void setUpEntryGrid();
    CatalogueStore catalogue() const { return CatalogueStore(m_loaded.settingsFile); }
    // The development types and the standard one as the file lists them,
    // the standard selected.
    void loadDevTypes();
    // The grid filled with the entries of the development type shown, the
    // first one chosen.
    void loadEntries();
    // Stores the grid and switches to the development type selected in the
    // list, without showing an entry; false when nothing is selected.
    bool switchToSelectedDevType();
    // Shows the list's development type at position, without storing.
    void showListedDevType(int position);
    // The focus left the grid: what was typed is stored.
    void leaveEntryGrid();
    // Stores what was typed when the user moves on: rows that were refused
    // once are not tried (and reported) again until they change.
    bool storeTypedEntries();
    // Stores what was typed for the development type shown, its entries and
    // its comment, as the user leaves it; false when something was refused.
    bool storeShownDevType();
    // Runs command, whose writes to the catalogue (those of the commands it
    // runs included) become one step for undo(); devTypes names the
    // development types it may change.
    void recordChange(const QString &what, const QStringList &devTypes, const std::function<void()> &command);
    // The list, the grid and the fields as the file holds them now, with
    // devType shown when it is listed.
    void showCatalogueWith(const QString &devType);
    // Typing into the grid with no development type shown says why nothing
    // arrives; true when it was refused.
    bool refuseEntryWithoutDevType();
    // Shows message 17 and returns true when name cannot be a development
    // type's name (renaming: the name it replaces).
    bool refuseDevTypeName(const QString &name, const QString &renaming = {});
    // Whether the list item at position is the standard development type.
    bool showsStandard(int position) const;
    // Whether the list and the grid show what the settings file holds.
    bool showsFileAsItIs() const;
    // The grid's current entry becomes the chosen one.
    void takeChosenFromGrid();
    // The chosen entry filled in as of this moment.
    EntryText renderChosenEntryText();
    // Shows the entry's text, or a placeholder that says why there is none.
    void showEntry(const EntryText &entry);
    // Tells in a box why an entry without text sends nothing.
    void sayWhyNothingIsSent(const EntryText &entry);

    const LoadedSettings &m_loaded;
    SettingsWrites &m_writes;
    CatalogueSelection m_selection;
    DevTypeListModel *m_devTypes = nullptr;
    EntryTableModel *m_entries = nullptr;
    // A rename left its item in place: the list is not in the order the
    // file fills it until it is filled again.
    bool m_renamedInPlace = false;
    // The "Standard" that the list was last filled with.
    qint32 m_filledStandard = 0;
    // A send to another window is under way (it may wait for that window).
    bool m_sendingToWindow = false;
    // The grid's rows that the settings file last refused.
    std::optional<QList<TemplateEntry>> m_refusedRows;
    QList<UndoStep> m_undoSteps;
    bool m_recordingChange = false;

    // --- Controls, under their established names ----------------------------
    QLabel *m_devTypeLabel = nullptr;
    DevTypeList *m_devTypeList = nullptr;
    QLineEdit *m_devTypeNameEdit = nullptr;
    ClickCheckBox *m_standardCheckBox = nullptr;
    QLabel *m_commentLabel = nullptr;
    QLineEdit *m_commentEdit = nullptr;
    QLabel *m_settingsFileLabel = nullptr;
    QPushButton *m_editSettingsButton = nullptr;
    QPushButton *m_reloadButton = nullptr;
    QLabel *m_aboutPicture = nullptr;
    QPushButton *m_addDevTypeButton = nullptr;
    QPushButton *m_renameDevTypeButton = nullptr;
    QPushButton *m_copyDevTypeButton = nullptr;
    QPushButton *m_deleteDevTypeButton = nullptr;
    QLabel *m_entriesLabel = nullptr;
    QLabel *m_entryInfoLabel = nullptr;
    EntryGrid *m_entryGrid = nullptr;
    QPushButton *m_addEntryButton = nullptr;
    QPushButton *m_storeEntriesButton = nullptr;
    QPushButton *m_deleteEntryButton = nullptr;
    QLabel *m_sendToLabel = nullptr;
    QPushButton *m_clipboardButton = nullptr;
    QPushButton *m_pasteButton = nullptr;
    QComboBox *m_windowList = nullptr;
    QPushButton *m_refreshWindowsButton = nullptr;
    QLabel *m_windowListLabel = nullptr;
    QPushButton *m_editTemplateButton = nullptr;
    QPlainTextEdit *m_templateView = nullptr;
};
