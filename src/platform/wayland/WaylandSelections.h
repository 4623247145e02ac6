#pragma once

#include "platform/Selections.h"

namespace wayland {
class Session;
}

// The selections through the compositor's data-control protocol: offered and
// read without this program's window holding the focus, which the toolkit's
// clipboard on Wayland needs.
class WaylandSelections final : public Selections {
public:
    explicit WaylandSelections(wayland::Session &session) : m_session(session) {}

    bool supports(SelectionKind which) const override;
    QString text(SelectionKind which) override;
    SelectionContents contents(SelectionKind which) override;
    quint64 offer(SelectionKind which, const QString &text) override;
    void offerContents(SelectionKind which, const SelectionContents &contents) override;
    void clear(SelectionKind which) override;
    bool holdsOffer(SelectionKind which, quint64 offer) override;
    bool ownsOther(SelectionKind which, quint64 offer) override;
    unsigned fetchCount() const override;

private:
    // Whether the session's own source is the selection.
    bool holdsAny(SelectionKind which);

    wayland::Session &m_session;
    // What the session's own source offers.
    SelectionContents m_offered[2];
    quint64 m_offer[2] = {};
    quint64 m_lastOffer = 0;
};
