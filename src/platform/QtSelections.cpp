#include "platform/QtSelections.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard::Mode modeOf(SelectionKind which)
{
    return which == SelectionKind::Clipboard ? QClipboard::Clipboard : QClipboard::Selection;
}

// The text, counting each time another program fetches it.
class WatchedText : public QMimeData {
public:
    WatchedText(const QString &text, quint64 offer, unsigned &fetches) : offer(offer), m_fetches(fetches)
    {
        setText(text);
    }

    const quint64 offer;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        ++m_fetches;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    unsigned &m_fetches;
};

} // namespace

bool QtSelections::supports(SelectionKind which) const
{
    return which == SelectionKind::Clipboard || QGuiApplication::clipboard()->supportsSelection();
}

QString QtSelections::text(SelectionKind which)
{
    return QGuiApplication::clipboard()->text(modeOf(which));
}

quint64 QtSelections::offer(SelectionKind which, const QString &text)
{
    QGuiApplication::clipboard()->setMimeData(new WatchedText(text, ++m_lastOffer, m_fetches), modeOf(which));
    return m_lastOffer;
}

void QtSelections::clear(SelectionKind which)
{
    QGuiApplication::clipboard()->clear(modeOf(which));
}

bool QtSelections::holdsOffer(SelectionKind which, quint64 offer)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const bool owns = which == SelectionKind::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    const auto *held = dynamic_cast<const WatchedText *>(clipboard->mimeData(modeOf(which)));
    return owns && held && held->offer == offer;
}

bool QtSelections::ownsOther(SelectionKind which, quint64 offer)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const bool owns = which == SelectionKind::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    return owns && !holdsOffer(which, offer);
}

unsigned QtSelections::fetchCount() const
{
    return m_fetches;
}
