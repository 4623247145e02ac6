/*
 * Turns the first combination of a Qt key sequence into an X11 keysym and modifier mask, grabs it
 * and emits pressed() for the presses the grab reports. The grab is opened on first need and kept
 * for later sequences, while a socket notifier on its descriptor drives readEvents from the event
 * loop. setSequence lets go of the old combination before it looks at the new one, so a sequence
 * that cannot be used leaves no hotkey active.
 */
#include "platform/GlobalHotkey.h"

#include "platform/GuardedSlot.h"

#include "platform/x11/X11HotkeyGrab.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <string>

namespace {

// X11 keysyms of the keys a hotkey may use besides the Latin-1 characters
// (whose keysyms are their own codes, letters in lower case).
struct NamedKey {
    int qtKey;
    std::uint32_t keysym;
};
constexpr NamedKey NamedKeys[] = {
    {Qt::Key_Space, 0x0020},     {Qt::Key_Escape, 0xff1b},   {Qt::Key_Tab, 0xff09},
    {Qt::Key_Backspace, 0xff08}, {Qt::Key_Return, 0xff0d},   {Qt::Key_Enter, 0xff8d},
    {Qt::Key_Insert, 0xff63},    {Qt::Key_Delete, 0xffff},   {Qt::Key_Pause, 0xff13},
    {Qt::Key_Print, 0xff61},     {Qt::Key_Home, 0xff50},     {Qt::Key_End, 0xff57},
    {Qt::Key_Left, 0xff51},      {Qt::Key_Up, 0xff52},       {Qt::Key_Right, 0xff53},
    {Qt::Key_Down, 0xff54},      {Qt::Key_PageUp, 0xff55},   {Qt::Key_PageDown, 0xff56},
    {Qt::Key_Menu, 0xff67},
};
constexpr std::uint32_t KeysymF1 = 0xffbe;

// The keysym of a Qt key; 0 for keys a hotkey cannot use (modifiers alone).
std::uint32_t keysymOf(int qtKey)
{
    for (const NamedKey &named : NamedKeys) {
        if (named.qtKey == qtKey)
            return named.keysym;
    }
    // Both Qt and X11 number the function keys consecutively: F5 is four past F1 and gives 0xffbe
    // + 4 = 0xffc2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return KeysymF1 + std::uint32_t(qtKey - Qt::Key_F1);
    // Qt codes letters in upper case, so Qt::Key_A (0x41) becomes keysym 0x61.
    if (qtKey > 0x20 && qtKey <= 0xff)
        return QChar(qtKey).toLower().unicode();
    return 0;
}

// Modifiers without a counterpart here, such as Qt::KeypadModifier, are dropped.
unsigned hotkeyModifiers(Qt::KeyboardModifiers modifiers)
{
    unsigned result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= x11::HotkeyModifier::Shift;
    if (modifiers & Qt::ControlModifier)
        result |= x11::HotkeyModifier::Control;
    if (modifiers & Qt::AltModifier)
        result |= x11::HotkeyModifier::Alt;
    if (modifiers & Qt::MetaModifier)
        result |= x11::HotkeyModifier::Super;
    return result;
}

} // namespace

GlobalHotkey::GlobalHotkey(QObject *parent) : QObject(parent) {}

// Defined here because the unique_ptr member needs the complete HotkeyGrab type, which the header
// only declares.
GlobalHotkey::~GlobalHotkey() = default;

bool GlobalHotkey::isAvailable()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// pressed() may be emitted before this returns, with m_state already set.
GlobalHotkey::State GlobalHotkey::setSequence(const QKeySequence &sequence)
{
    if (m_grab)
        m_grab->release();
    if (sequence.isEmpty())
        return m_state = State::Off;
    if (!isAvailable())
        return m_state = State::Unavailable;
    const QKeyCombination combination = sequence[0];
    const std::uint32_t keysym = keysymOf(combination.key());
    if (!keysym)
        return m_state = State::NotUsable;
    if (!m_grab) {
        std::string reason;
        m_grab = x11::HotkeyGrab::open(reason);
        if (!m_grab)
            return m_state = State::Unavailable;
        // Made once together with the grab, so later sequences reuse both and the signal is
        // connected a single time.
        m_notifier = new QSocketNotifier(qintptr(m_grab->fileDescriptor()), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, guarded([this] { readEvents(); }));
    }
    switch (m_grab->grab(keysym, hotkeyModifiers(combination.keyboardModifiers()))) {
    case x11::HotkeyGrab::Result::Grabbed:
        m_state = State::Active;
        break;
    case x11::HotkeyGrab::Result::HeldByAnother:
        m_state = State::HeldByAnother;
        break;
    case x11::HotkeyGrab::Result::NoSuchKey:
        m_state = State::NotUsable;
        break;
    }
    // Events read while grabbing wait in the connection's queue, where the
    // notifier does not see them.
    readEvents();
    return m_state;
}

// Needs an open grab. The count is taken once: three presses emit pressed() three times, even when
// a slot changes the sequence meanwhile.
void GlobalHotkey::readEvents()
{
    for (int presses = m_grab->takePresses(); presses > 0; --presses)
        emit pressed();
}
