#include "platform/wayland/WaylandSelections.h"

#include "platform/EventPause.h"
#include "platform/wayland/WaylandSession.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// How long the program that owns a selection may take to hand over its text.
constexpr std::chrono::milliseconds ReadTimeout(500);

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

} // namespace

bool WaylandSelections::supports(SelectionKind) const
{
    return true;
}

QString WaylandSelections::text(SelectionKind which)
{
    m_session.dispatch();
    if (holdsAny(which))
        return m_offered[indexOf(which)];
    if (toolkitOwns(which))
        return QGuiApplication::clipboard()->text(which == SelectionKind::Clipboard ? QClipboard::Clipboard
                                                                                    : QClipboard::Selection);
    const std::optional<std::string> text =
        m_session.readForeignText(selectionOf(which), ReadTimeout, handleEventsDuring);
    return text ? QString::fromStdString(*text) : QString();
}

quint64 WaylandSelections::offer(SelectionKind which, const QString &text)
{
    m_offered[indexOf(which)] = text;
    m_offer[indexOf(which)] = ++m_lastOffer;
    m_session.offer(selectionOf(which), text.toStdString());
    return m_lastOffer;
}

void WaylandSelections::clear(SelectionKind which)
{
    m_offered[indexOf(which)].clear();
    m_offer[indexOf(which)] = 0;
    m_session.clear(selectionOf(which));
}

bool WaylandSelections::holdsAny(SelectionKind which)
{
    m_session.dispatch();
    return m_session.holdsOffer(selectionOf(which));
}

bool WaylandSelections::holdsOffer(SelectionKind which, quint64 offer)
{
    return holdsAny(which) && m_offer[indexOf(which)] == offer;
}

bool WaylandSelections::ownsOther(SelectionKind which, quint64 offer)
{
    return holdsAny(which) ? m_offer[indexOf(which)] != offer : toolkitOwns(which);
}

unsigned WaylandSelections::fetchCount() const
{
    return m_session.fetchCount();
}
