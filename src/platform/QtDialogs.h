#pragma once

#include "Dialogs.h"

// The real message boxes, modal and centred on the screen.
class QtDialogs final : public Dialogs {
public:
    void showMessage(MessageKind kind, const QString &text) override;
    int askYesNo(const QString &text) override;
};
