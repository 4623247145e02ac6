#pragma once

#include <QString>

enum class SelectionKind { Clipboard, Primary };

// The clipboard and the primary selection as a paste into another program
// uses them: offered from this program without its window holding the focus,
// read whoever owns them, and each fetch of the offer counted.
class Selections {
public:
    virtual ~Selections() = default;

    virtual bool supports(SelectionKind which) const = 0;
    // The text it holds now, whichever program offers it; empty for none.
    virtual QString text(SelectionKind which) = 0;
    // Offers the text from this program until another one replaces it; the
    // number names this offer among all of them.
    virtual quint64 offer(SelectionKind which, const QString &text) = 0;
    virtual void clear(SelectionKind which) = 0;
    // Whether the offer is still the selection.
    virtual bool holdsOffer(SelectionKind which, quint64 offer) = 0;
    // Whether this program holds the selection with something other than the
    // offer: a later paste's, or a copy of its own made meanwhile.
    virtual bool ownsOther(SelectionKind which, quint64 offer) = 0;
    // How often other programs have fetched an offer so far.
    virtual unsigned fetchCount() const = 0;
};
