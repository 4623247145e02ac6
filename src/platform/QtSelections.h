#pragma once

#include "platform/Selections.h"

class QMimeData;

// Every format of the data with its bytes, read within a bounded time; the
// targets of the X selection protocol itself (TARGETS, TIMESTAMP, ...),
// which the toolkit answers on its own, are left out.
SelectionContents contentsOf(const QMimeData *data);

// The selections through the toolkit's clipboard: on X11 a program serves
// them while it runs, with or without the focus.
class QtSelections final : public Selections {
public:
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
    unsigned m_fetches = 0;
    quint64 m_lastOffer = 0;
};
