#pragma once

#include <QString>

#include <memory>

// The clipboard and the primary selection during one paste. Both offer the
// text (terminals and Vim paste the primary selection, most other programs
// the clipboard), the program learns when the target fetched it, and what
// they held before comes back afterwards.
class PasteSelections {
public:
    // Notes what both hold now when it is to come back, and offers the text
    // on both.
    PasteSelections(const QString &text, bool giveBack);
    ~PasteSelections();
    PasteSelections(const PasteSelections &) = delete;
    PasteSelections &operator=(const PasteSelections &) = delete;

    // Waits, bounded, while the program's events go on, until another
    // program has fetched the text; false when none did in time.
    bool waitForFetch();
    // Gives back what both held: the earlier contents in every format they
    // were offered in (an image, say), or nothing where they were empty. A
    // program that fetches the text more than once (its formats first, then
    // the text) is served before that. Nothing comes back over a selection
    // that another program has filled with other text meanwhile.
    void giveBackSoon();
    // The same at once, for a paste whose keys were never sent.
    void giveBackNow();
    // Whether a paste that ended has yet to give its selections back.
    static bool giveBackPending();

private:
    struct State;
    std::shared_ptr<State> m_state;
};
