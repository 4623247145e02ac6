#include "paste/PasteSelections.h"

#include "platform/EventPause.h"
#include "platform/GuardedSlot.h"

#include "platform/Selections.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace {

// How long a target may take to fetch the text after the keys: it reads
// them from its queue and asks this program for the text.
constexpr int FetchTimeoutMs = 2000;
// How long the text stays offered after the first fetch.
constexpr int GiveBackAfterMs = 150;

constexpr SelectionKind Kinds[] = {SelectionKind::Clipboard, SelectionKind::Primary};

// Pastes that ended and have not given their selections back yet.
int pendingGiveBacks = 0;

// A GTK program serves text it took over with CR LF line breaks.
QString withUnixLineBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

struct PasteSelections::State {
    Selections &selections = pasteSelections();
    unsigned fetchesBefore = 0;
    bool giveBack = false;
    QString text;
    SelectionContents before[std::size(Kinds)];
    quint64 offered[std::size(Kinds)] = {};

    bool fetched() const { return selections.fetchCount() != fetchesBefore; }

    // Whether the selection still holds the pasted text: offered by this
    // program, or taken over by the target, as GTK editors do once they
    // have pasted. Anything else another program put there stays.
    bool holdsThePaste(std::size_t i) const
    {
        if (selections.holdsOffer(Kinds[i], offered[i]))
            return true;
        // Text this program offers now is another paste's or a copy's.
        if (selections.ownsOther(Kinds[i], offered[i]))
            return false;
        return selections.supports(Kinds[i])
            && withUnixLineBreaks(selections.text(Kinds[i])) == withUnixLineBreaks(text);
    }

    void restore()
    {
        if (!giveBack)
            return;
        for (std::size_t i = 0; i < std::size(Kinds); ++i) {
            if (!holdsThePaste(i))
                continue;
            if (before[i].isEmpty())
                selections.clear(Kinds[i]);
            else
                selections.offerContents(Kinds[i], before[i]);
        }
        giveBack = false;
    }
};

PasteSelections::PasteSelections(const QString &text, bool giveBack) : m_state(std::make_shared<State>())
{
    Selections &selections = m_state->selections;
    m_state->giveBack = giveBack;
    m_state->text = text;
    for (std::size_t i = 0; i < std::size(Kinds); ++i) {
        if (!selections.supports(Kinds[i]))
            continue;
        if (giveBack)
            m_state->before[i] = selections.contents(Kinds[i]);
        m_state->offered[i] = selections.offer(Kinds[i], text);
    }
    // Only a fetch that the keys bring about counts.
    m_state->fetchesBefore = selections.fetchCount();
}

PasteSelections::~PasteSelections() = default;

bool PasteSelections::waitForFetch()
{
    const QDeadlineTimer deadline(FetchTimeoutMs);
    while (!m_state->fetched() && !deadline.hasExpired())
        handleEventsDuring(std::chrono::milliseconds(deadline.remainingTime()));
    return m_state->fetched();
}

void PasteSelections::giveBackSoon()
{
    if (!m_state->giveBack)
        return;
    ++pendingGiveBacks;
    QTimer::singleShot(GiveBackAfterMs, QCoreApplication::instance(), guarded([state = m_state] {
        --pendingGiveBacks;
        state->restore();
    }));
}

bool PasteSelections::giveBackPending()
{
    return pendingGiveBacks > 0;
}

void PasteSelections::giveBackNow()
{
    m_state->restore();
}
