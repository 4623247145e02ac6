/*
 * Builds the hotkey field, fills it from the settings file and registers the key, whose press
 * opens the quick picker. createHotkeyField() must run first, since applyHotkeyOption() and
 * grabHotkey() use its widgets. applyHotkeyOption() hands the stored key to grabHotkey(), which
 * keeps one GlobalHotkey across calls and remembers a refused key in m_refusedHotkey. The picker
 * is made on first use.
 */
#include "main_window/TfrmTemplates.h"

#include "platform/GlobalHotkey.h"
#include "platform/InstanceMarker.h"
#include "catalogue/Options.h"
#include "picker/QuickPicker.h"
#include "UMisc/UMisc.h"

#include <QGuiApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTimer>

// The global hotkey that opens the quick picker, and its field on the
// Options page.

namespace {
constexpr qint32 MessageHotkeyHeld = 30;
constexpr qint32 MessageHotkeyNotUsable = 33;
constexpr qint32 MessageHotkeyUnavailable = 34;
} // namespace

void TfrmTemplates::createHotkeyField()
{
    lblHotkey = new QLabel;
    lblHotkey->setObjectName(QStringLiteral("lblHotkey"));
    edHotkey = new QKeySequenceEdit;
    edHotkey->setObjectName(QStringLiteral("edHotkey"));
    edHotkey->setClearButtonEnabled(true);
    lblHotkey->setBuddy(edHotkey);
    lblHotkeyHint = new QLabel;
    lblHotkeyHint->setObjectName(QStringLiteral("lblHotkeyHint"));
    lblHotkeyHint->setWordWrap(true);
    lblHotkeyHint->setTextFormat(Qt::PlainText);
}

QuickPicker *TfrmTemplates::quickPicker()
{
    if (!m_picker) {
        // The paths are taken from state each time this function is called, so a picker made
        // earlier still gets the files in use now.
        m_picker = new QuickPicker(
            [this] {
                return PickerSources{state.IniFileName, state.LngFileName, state.TemplatePath};
            },
            this);
    }
    return m_picker;
}

void TfrmTemplates::applyHotkeyOption()
{
    lblHotkey->setText(ReadIniStr(state.LngFileName, QStringLiteral("Options"), QStringLiteral("Hotkey"),
                                  QStringLiteral("Quick picker hotkey")));
    lblHotkeyHint->setText(ReadIniStr(state.LngFileName, QStringLiteral("Options"), QStringLiteral("HotkeyHint"),
                                      QStringLiteral("Opens the quick picker from any program. Empty: no hotkey.")));
    const QString stored = readHotkeyOption(state.IniFileName);
    // Portable text does not depend on the interface language, and it is the form in which saving
    // the options writes the key.
    edHotkey->setKeySequence(QKeySequence::fromString(stored, QKeySequence::PortableText));
    grabHotkey(stored);
}

void TfrmTemplates::grabHotkey(const QString &hotkey)
{
    // Disabling the field also makes bbSaveOptionsClick() leave the stored hotkey alone, as it
    // writes the key only from an enabled field.
    if (!GlobalHotkey::isAvailable()) {
        const QString why =
            GetLangMessage(state.LngFileName, MessageHotkeyUnavailable, QGuiApplication::platformName(), QString());
        edHotkey->setEnabled(false);
        edHotkey->setToolTip(why);
        lblHotkeyHint->setText(why);
        return;
    }
    // Made and connected once: connecting again on each call would open the picker several times
    // per press.
    if (!m_hotkey) {
        m_hotkey = new GlobalHotkey(this);
        connect(m_hotkey, &GlobalHotkey::pressed, this, [this] { quickPicker()->open(); });
    }
    switch (m_hotkey->setSequence(QKeySequence::fromString(hotkey, QKeySequence::PortableText))) {
    case GlobalHotkey::State::HeldByAnother:
        // Said once: reloading the settings does not say it again. A Quorvel
        // started before this one holds it most likely: its picker opens.
        // At start the box waits until the window is up: it must not hold
        // the start back.
        if (m_refusedHotkey != hotkey && !InstanceMarker::anotherInstanceRuns()) {
            QTimer::singleShot(0, this, [this, hotkey] {
                ShowLangMessage(state.LngFileName, MessageKind::Warning, MessageHotkeyHeld, hotkey, QString());
            });
        }
        // Set even when no box was due, and the return skips the clear() below, so the same key
        // stays quiet on the next load.
        m_refusedHotkey = hotkey;
        return;
    case GlobalHotkey::State::NotUsable:
        ShowLangMessage(state.LngFileName, MessageKind::Warning, MessageHotkeyNotUsable, hotkey, QString());
        break;
    case GlobalHotkey::State::Unavailable:
        edHotkey->setToolTip(
            GetLangMessage(state.LngFileName, MessageHotkeyUnavailable, QGuiApplication::platformName(), QString()));
        break;
    case GlobalHotkey::State::Off:
    case GlobalHotkey::State::Active:
        break;
    }
    // Every other outcome forgets the refusal: a key that was held, then switched off, then held
    // again is reported a second time.
    m_refusedHotkey.clear();
}
