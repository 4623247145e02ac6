#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

enum class SelectionKind { Clipboard, Primary };

// One format a selection is offered in: its MIME type (or X target name)
// and the bytes the owner hands over for it.
struct SelectionFormat {
    QString name;
    QByteArray data;

    friend bool operator==(const SelectionFormat &, const SelectionFormat &) = default;
};

// Everything a selection holds, in every format it is offered in; empty for
// nothing.
using SelectionContents = QList<SelectionFormat>;

// The clipboard and the primary selection as a paste into another program
// uses them: offered from this program without its window holding the focus,
// read whoever owns them, and each fetch of the offer counted.
class Selections {
public:
    virtual ~Selections() = default;

    virtual bool supports(SelectionKind which) const = 0;
    // The text it holds now, whichever program offers it; empty for none.
    virtual QString text(SelectionKind which) = 0;
    // What it holds now in every format, read with a bounded wait for each,
    // whichever program offers it.
    virtual SelectionContents contents(SelectionKind which) = 0;
    // Offers the text from this program until another one replaces it; the
    // number names this offer among all of them.
    virtual quint64 offer(SelectionKind which, const QString &text) = 0;
    // Offers contents read before, in each of their formats with the same
    // bytes, until another program replaces them.
    virtual void offerContents(SelectionKind which, const SelectionContents &contents) = 0;
    virtual void clear(SelectionKind which) = 0;
    // Whether the offer is still the selection.
    virtual bool holdsOffer(SelectionKind which, quint64 offer) = 0;
    // Whether this program holds the selection with something other than the
    // offer: a later paste's, or a copy of its own made meanwhile.
    virtual bool ownsOther(SelectionKind which, quint64 offer) = 0;
    // How often other programs have fetched an offer so far.
    virtual unsigned fetchCount() const = 0;
};
