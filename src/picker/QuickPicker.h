#pragma once

#include "catalogue/LoadedSettings.h"
#include "platform/Desktop.h"
#include "UMisc/LangMessageTable.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct EntryText;
class PickerModel;
class PickerWindow;

// The quick picker: opened by the hotkey over whatever program the user
// works in, it pastes the chosen template into that program's window the
// way the window list pastes, or copies it, or closes and gives the focus
// back.
class QuickPicker : public QObject {
    Q_OBJECT
public:
    // loaded: the settings as the main window has loaded them at the moment of use.
    explicit QuickPicker(std::function<LoadedSettings()> loaded, QObject *parent = nullptr);
    ~QuickPicker() override;

    // Notes the window that is active, then shows the picker with every
    // entry of the catalogue. Opened again while it shows, it only takes the
    // keyboard back.
    void open();
    // The same over the given window, noted before the picker's own program
    // showed a window of its own; 0 when there is none.
    void openOver(WindowHandle window);

    PickerWindow *window() const { return m_window; }
    WindowHandle notedWindow() const { return m_noted; }

    // What the window's keys do, also for tests: paste or copy the entry in
    // the row of the list, or close.
    void pasteRow(int row);
    void copyRow(int row);
    void cancel();

private:
    // Reads the catalogue's entries unless they are read already; the
    // problem, in words for the user, when the settings file cannot be read.
    QString loadEntries(const LoadedSettings &loaded);
    void applyCaptions(const QString &lngFileName);
    // The entry's text as the template view shows it; nothing, after the
    // picker has said why, when there is none to give.
    std::optional<QString> render(int row);
    // The status text that tells why an entry gave no text.
    QString problemText(const EntryText &rendered) const;
    // Hides the picker and gives the focus back to the noted window.
    void close();
    // Shows the picker and gives it the keyboard.
    void present();
    void showAgain(const QString &status);
    QString message(const LangMessage &message, const QString &argument) const;

    std::function<LoadedSettings()> m_loaded;
    PickerModel *m_model;
    PickerWindow *m_window;
    WindowHandle m_noted = 0;
    bool m_pasting = false;
    // The settings file as it was when the entries were read, so that a
    // large catalogue is read again only after it changed.
    QString m_loadedFrom;
    QDateTime m_loadedModified;
    qint64 m_loadedSize = -1;
};
