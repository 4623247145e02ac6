#pragma once

#include <QList>
#include <QtGlobal>

// One press and release of a virtual key with modifier keys held. shift:
// bit 0 Shift, bit 1 Alt, bit 2 Ctrl; extended marks the key's own events
// as extended-key events.
void sendKeyStroke(quint16 key, quint8 shift, bool extended);

// One key event of a stroke.
struct StrokeKey {
    quint16 virtualKey;
    bool extended;
    bool up;
};
// The events of that stroke, in order: the modifier keys down (Ctrl, Shift,
// Alt), the key down and up, the modifier keys up in the reverse order.
QList<StrokeKey> keysOfStroke(quint16 key, quint8 shift, bool extended);
