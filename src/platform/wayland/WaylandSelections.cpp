/*
 * Answers for the clipboard and the primary selection from three sources, tried in order: the
 * session's own offer, from the copy kept here; a copy made in this program's windows, through the
 * toolkit; and another program's selection, read through the session within time limits. Each
 * selection has its slot in m_offered and m_offer. Those slots are not emptied when another
 * program takes the selection over, so they count only while holdsAny() says so.
 */
#include "platform/wayland/WaylandSelections.h"

#include "platform/EventPause.h"
#include "platform/QtSelections.h"
#include "platform/wayland/WaylandSession.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>

namespace {

// How long the program that owns a selection may take to hand over one
// format of it, and all of them.
constexpr std::chrono::milliseconds ReadTimeout(500);
constexpr std::chrono::milliseconds ReadAllTimeout(1500);

// The mime type of the text that the session's own offer holds.
const QString TextType = QStringLiteral("text/plain;charset=utf-8");

wayland::Selection selectionOf(SelectionKind which)
{
    return which == SelectionKind::Clipboard ? wayland::Selection::Clipboard : wayland::Selection::Primary;
}

std::size_t indexOf(SelectionKind which)
{
    return which == SelectionKind::Clipboard ? 0 : 1;
}

// Whether the toolkit's own connection holds the selection: a copy made in
// one of this program's windows.
bool toolkitOwns(SelectionKind which)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return which == SelectionKind::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
}

QClipboard::Mode modeOf(SelectionKind which)
{
    return which == SelectionKind::Clipboard ? QClipboard::Clipboard : QClipboard::Selection;
}

} // namespace

bool WaylandSelections::supports(SelectionKind) const
{
    return true;
}

QString WaylandSelections::text(SelectionKind which)
{
    m_session.dispatch();
    if (holdsAny(which)) {
        for (const SelectionFormat &format : m_offered[indexOf(which)]) {
            if (format.name == TextType)
                return QString::fromUtf8(format.data);
        }
        // An own offer without that type has no text, whatever else it holds. Falling through
        // would go looking for another owner of a selection that the session itself holds.
        return {};
    }
    if (toolkitOwns(which))
        return QGuiApplication::clipboard()->text(modeOf(which));
    const std::optional<std::string> text =
        m_session.readForeignText(selectionOf(which), ReadTimeout, handleEventsDuring);
    return text ? QString::fromStdString(*text) : QString();
}

SelectionContents WaylandSelections::contents(SelectionKind which)
{
    if (holdsAny(which))
        return m_offered[indexOf(which)];
    if (toolkitOwns(which))
        return contentsOf(QGuiApplication::clipboard()->mimeData(modeOf(which)));
    // What comes back may be partial: a format that fails is left out, and the rest are dropped
    // once the time is up. Three formats that use up 500 ms each spend the 1500 ms, so a fourth is
    // not asked for; with 200 ms left, a format gets 200 ms rather than 500.
    SelectionContents contents;
    const QDeadlineTimer deadline(ReadAllTimeout);
    for (const std::string &type : m_session.foreignTypes(selectionOf(which))) {
        const auto left = std::chrono::milliseconds(deadline.remainingTime());
        if (left.count() <= 0)
            break;
        const std::optional<std::string> data =
            m_session.readForeign(selectionOf(which), type, std::min(left, ReadTimeout), handleEventsDuring);
        if (data)
            contents.append({QString::fromStdString(type), QByteArray::fromStdString(*data)});
    }
    return contents;
}

quint64 WaylandSelections::offer(SelectionKind which, const QString &text)
{
    SelectionContents contents;
    for (const auto &[type, data] : wayland::textFormats(text.toStdString()))
        contents.append({QString::fromStdString(type), QByteArray::fromStdString(data)});
    offerContents(which, contents);
    return m_lastOffer;
}

void WaylandSelections::offerContents(SelectionKind which, const SelectionContents &contents)
{
    wayland::SelectionFormats formats;
    for (const SelectionFormat &format : contents)
        formats.emplace_back(format.name.toStdString(), format.data.toStdString());
    m_offered[indexOf(which)] = contents;
    // Both selections draw on one counter: a clipboard offer gets 1, a primary one 2, the next
    // clipboard offer 3, and holdsOffer() then denies 1 for the clipboard.
    m_offer[indexOf(which)] = ++m_lastOffer;
    m_session.offer(selectionOf(which), formats);
}

void WaylandSelections::clear(SelectionKind which)
{
    m_offered[indexOf(which)].clear();
    // The counter is raised before use, so 0 stands for no offer.
    m_offer[indexOf(which)] = 0;
    m_session.clear(selectionOf(which));
}

bool WaylandSelections::holdsAny(SelectionKind which)
{
    // Events still waiting may say that another program has taken the selection; without handling
    // them first the answer would be out of date.
    m_session.dispatch();
    return m_session.holdsOffer(selectionOf(which));
}

bool WaylandSelections::holdsOffer(SelectionKind which, quint64 offer)
{
    return holdsAny(which) && m_offer[indexOf(which)] == offer;
}

bool WaylandSelections::ownsOther(SelectionKind which, quint64 offer)
{
    // With offer 3 in place, asking about 2 gives true and about 3 false. Once the session's
    // source is no longer the selection, only a toolkit copy counts.
    return holdsAny(which) ? m_offer[indexOf(which)] != offer : toolkitOwns(which);
}

unsigned WaylandSelections::fetchCount() const
{
    return m_session.fetchCount();
}
