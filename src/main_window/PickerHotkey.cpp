#include "main_window/MainWindow.h"

#include "catalogue/Options.h"
#include "controls/AfterFirstPaint.h"
#include "pages/options/OptionsPage.h"
#include "picker/QuickPicker.h"
#include "platform/GlobalHotkey.h"
#include "platform/GuardedSlot.h"
#include "platform/instance/InstanceMarker.h"
#include "language/Messages.h"

#include <QGuiApplication>
#include <QTimer>

// The global hotkey that opens the quick picker.

namespace {

// The picker's index is read this many milliseconds after the window's
// first paint, or after the longer time when the window does not paint.
constexpr int PickerPreparationPause = 100;
constexpr int LatestPickerPreparation = 2000;

} // namespace

QuickPicker *MainWindow::quickPicker()
{
    if (!m_picker)
        m_picker = new QuickPicker([this] { return m_loaded; }, this);
    return m_picker;
}

void MainWindow::applyHotkeyOption()
{
    const QString stored = readHotkeyOption(m_loaded.settingsFile);
    m_optionsPage->showHotkey(stored);
    grabHotkey(stored);
}

void MainWindow::grabHotkey(const QString &hotkey)
{
    if (!GlobalHotkey::isAvailable()) {
        m_optionsPage->disableHotkey(
            languageMessage(m_loaded.languageFile, Messages::HotkeyUnavailable, QGuiApplication::platformName()));
        return;
    }
    if (!m_hotkey) {
        m_hotkey = new GlobalHotkey(this);
        connect(m_hotkey, &GlobalHotkey::pressed, this, guarded([this] { quickPicker()->open(); }));
    }
    switch (m_hotkey->setSequence(QKeySequence::fromString(hotkey, QKeySequence::PortableText))) {
    case GlobalHotkey::State::HeldByAnother:
        // Said once: reloading the settings does not say it again. A Quorvel
        // started before this one holds it most likely: its picker opens.
        // At start the box waits until the window is up: it must not hold
        // the start back.
        if (m_refusedHotkey != hotkey && !InstanceMarker::anotherInstanceRuns()) {
            QTimer::singleShot(0, this, guarded([this, hotkey] {
                showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::HotkeyHeld, hotkey);
            }));
        }
        m_refusedHotkey = hotkey;
        return;
    case GlobalHotkey::State::NotUsable:
        showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::HotkeyNotUsable, hotkey);
        break;
    case GlobalHotkey::State::Unavailable:
        m_optionsPage->setHotkeyToolTip(
            languageMessage(m_loaded.languageFile, Messages::HotkeyUnavailable, QGuiApplication::platformName()));
        break;
    case GlobalHotkey::State::Active:
        // The picker's index is read in the background once the window has
        // painted, so that the first press finds it ready and the reading
        // does not hold the window's start back.
        runAfterFirstPaint(this, guarded([this] { quickPicker()->prepare(); }), PickerPreparationPause,
                           LatestPickerPreparation);
        break;
    case GlobalHotkey::State::Off:
        break;
    }
    m_refusedHotkey.clear();
}
