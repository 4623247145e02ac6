#include "platform/QtSelections.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// How long reading all formats of a selection may take; the toolkit bounds
// the wait for each one. Formats left when it is over are not read: an
// owner may offer an image in every format it can encode it to.
constexpr int ReadAllTimeoutMs = 1500;

// The selection protocol's own targets, and the toolkit's decoded image,
// which it offers again in the image's formats: given back as raw bytes it
// would stand for an image that is none, and the image's own formats would
// be offered empty.
bool isNotGivenBack(const QString &name)
{
    if (name == QLatin1String("application/x-qt-image"))
        return true;
    static const QStringList targets = {QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"),
                                        QStringLiteral("TIMESTAMP"), QStringLiteral("SAVE_TARGETS"),
                                        QStringLiteral("DELETE"), QStringLiteral("INSERT_SELECTION"),
                                        QStringLiteral("INSERT_PROPERTY")};
    return targets.contains(name);
}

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

SelectionContents contentsOf(const QMimeData *data)
{
    SelectionContents contents;
    if (!data)
        return contents;
    const QDeadlineTimer deadline(ReadAllTimeoutMs);
    for (const QString &format : data->formats()) {
        if (deadline.hasExpired())
            break;
        if (isNotGivenBack(format))
            continue;
        const QByteArray bytes = data->data(format);
        if (!bytes.isNull())
            contents.append({format, bytes});
    }
    return contents;
}

bool QtSelections::supports(SelectionKind which) const
{
    return which == SelectionKind::Clipboard || QGuiApplication::clipboard()->supportsSelection();
}

QString QtSelections::text(SelectionKind which)
{
    return QGuiApplication::clipboard()->text(modeOf(which));
}

SelectionContents QtSelections::contents(SelectionKind which)
{
    return contentsOf(QGuiApplication::clipboard()->mimeData(modeOf(which)));
}

void QtSelections::offerContents(SelectionKind which, const SelectionContents &contents)
{
    auto *data = new QMimeData;
    for (const SelectionFormat &format : contents)
        data->setData(format.name, format.data);
    QGuiApplication::clipboard()->setMimeData(data, modeOf(which));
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
