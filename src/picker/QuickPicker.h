#pragma once

#include "catalogue/LoadedSettings.h"
#include "platform/Desktop.h"
#include "language/MessageTable.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct EntryText;
class PickerIndexer;
class PickerModel;
class PickerWindow;
class RemoteKeyboard;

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
    // The same for a later start that asked for the picker, with its
    // activation token (see bringForward).
    void openForLaterStart(const QByteArray &activationToken);
    // The same over the given window, noted before the picker's own program
    // showed a window of its own; 0 when there is none.
    void openOver(WindowHandle window, const QByteArray &activationToken = {});

    // Reads the catalogue in the background, so that the hotkey finds the
    // index of its entries ready; called after start and after each change
    // of the settings file.
    void prepare();
    const PickerIndexer &indexer() const { return *m_indexer; }

    PickerWindow *window() const { return m_window; }
    WindowHandle notedWindow() const { return m_noted; }

    // What the window's keys do, also for tests: paste or copy the entry in
    // the row of the list, or close.
    void pasteRow(int row);
    void copyRow(int row);
    void cancel();

private:
    // Brings the list up to the catalogue on disk; the problem, in words
    // for the user, when the settings file cannot be read.
    QString loadEntries(const LoadedSettings &loaded);
    // Gives the list the indexer's newest index.
    void showIndex();
    void applyCaptions(const QString &lngFileName);
    // The entry's text as the template view shows it; nothing, after the
    // picker has said why, when there is none to give.
    std::optional<QString> render(int row);
    // The status text that tells why an entry gave no text.
    QString problemText(const EntryText &rendered) const;
    // The keyboard the desktop lends where it shows no window list; nullptr
    // where it lends none, or the user refused it.
    RemoteKeyboard *lentKeyboard() const;
    // Hides the picker and gives the focus back to the noted window.
    void close();
    // Shows the picker and gives it the keyboard.
    void present(const QByteArray &activationToken = {});
    void showAgain(const QString &status);
    QString message(const NumberedMessage &message, const QString &argument) const;

    std::function<LoadedSettings()> m_loaded;
    PickerModel *m_model;
    PickerWindow *m_window;
    WindowHandle m_noted = 0;
    bool m_pasting = false;
    PickerIndexer *m_indexer;
    quint64 m_shownGeneration = 0;
};
