#include "UMisc/PasteSelections.h"

#include "platform/EventPause.h"
#include "platform/GuardedSlot.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace {

// How long a target may take to fetch the text after the keys: it reads
// them from its queue and asks this program for the text.
constexpr int FetchTimeoutMs = 2000;
// How long the text stays offered after the first fetch.
constexpr int GiveBackAfterMs = 150;

constexpr QClipboard::Mode Modes[] = {QClipboard::Clipboard, QClipboard::Selection};

// The text, noting each time another program fetches it.
class WatchedText : public QMimeData {
public:
    WatchedText(const QString &text, std::shared_ptr<bool> fetched) : m_fetched(std::move(fetched)) { setText(text); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        *m_fetched = true;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    std::shared_ptr<bool> m_fetched;
};

// A GTK program serves text it took over with CR LF line breaks.
QString withUnixLineBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

bool supported(QClipboard::Mode mode)
{
    return mode == QClipboard::Clipboard || QGuiApplication::clipboard()->supportsSelection();
}

bool owns(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
}

} // namespace

struct PasteSelections::State {
    std::shared_ptr<bool> fetched = std::make_shared<bool>(false);
    bool giveBack = false;
    QString text;
    QString before[std::size(Modes)];
    QPointer<QMimeData> offered[std::size(Modes)];

    // Whether the selection still holds the pasted text: offered by this
    // program, or taken over by the target, as GTK editors do once they
    // have pasted. Anything else another program put there stays.
    bool holdsThePaste(std::size_t i) const
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (offered[i] && clipboard->mimeData(Modes[i]) == offered[i])
            return true;
        // Text this program offers now is another paste's or a copy's.
        if (owns(Modes[i]))
            return false;
        return supported(Modes[i]) && withUnixLineBreaks(clipboard->text(Modes[i])) == withUnixLineBreaks(text);
    }

    void restore()
    {
        if (!giveBack)
            return;
        QClipboard *clipboard = QGuiApplication::clipboard();
        for (std::size_t i = 0; i < std::size(Modes); ++i) {
            if (!holdsThePaste(i))
                continue;
            if (before[i].isEmpty())
                clipboard->clear(Modes[i]);
            else
                clipboard->setText(before[i], Modes[i]);
        }
        giveBack = false;
    }
};

PasteSelections::PasteSelections(const QString &text, bool giveBack) : m_state(std::make_shared<State>())
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    m_state->giveBack = giveBack;
    m_state->text = text;
    for (std::size_t i = 0; i < std::size(Modes); ++i) {
        if (!supported(Modes[i]))
            continue;
        if (giveBack)
            m_state->before[i] = clipboard->text(Modes[i]);
        auto *offered = new WatchedText(text, m_state->fetched);
        m_state->offered[i] = offered;
        clipboard->setMimeData(offered, Modes[i]);
    }
    // Only a fetch that the keys bring about counts.
    *m_state->fetched = false;
}

PasteSelections::~PasteSelections() = default;

bool PasteSelections::waitForFetch()
{
    const QDeadlineTimer deadline(FetchTimeoutMs);
    while (!*m_state->fetched && !deadline.hasExpired())
        handleEventsDuring(std::chrono::milliseconds(deadline.remainingTime()));
    return *m_state->fetched;
}

void PasteSelections::giveBackSoon()
{
    if (!m_state->giveBack)
        return;
    QTimer::singleShot(GiveBackAfterMs, QGuiApplication::clipboard(), guarded([state = m_state] { state->restore(); }));
}

void PasteSelections::giveBackNow()
{
    m_state->restore();
}
