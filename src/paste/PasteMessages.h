#pragma once

#include "catalogue/TemplateFile.h"
#include "language/MessageTable.h"
#include "paste/PasteOutcome.h"

#include <QString>

#include <algorithm>
#include <iterator>

// What the user is told when an entry gives no text, and how a paste ended:
// the numbered messages of the language file, for every place that tells it.

// What each place says of an entry without text.
struct EntryProblemMessages {
    EntryTextProblem problem;
    // The Templates page's view, as its placeholder; nullptr: nothing.
    const NumberedMessage *shown;
    // The Templates page's box when a send finds no text; nullptr: the page
    // has shown the error already.
    const NumberedMessage *notSent;
    // The quick picker's status line; nullptr: the error itself.
    const NumberedMessage *picker;
    // The command line's message (English, %1 the file, %2 the development
    // type, %3 the row); nullptr: the error itself.
    const char *commandLine;
};

inline constexpr EntryProblemMessages EntryProblemTable[] = {
    {EntryTextProblem::None, nullptr, &Messages::NoTemplateToPaste, &Messages::PickerTemplateMissing, nullptr},
    {EntryTextProblem::NoFile, nullptr, &Messages::NoTemplateToPaste, &Messages::PickerTemplateMissing,
     "row %3 of \"%2\" names no template file."},
    {EntryTextProblem::NotFound, &Messages::TemplateFileNotFound, &Messages::TemplateFileNotFound,
     &Messages::PickerTemplateMissing, "the template file \"%1\" of %2.%3 was not found."},
    {EntryTextProblem::NotAFile, &Messages::TemplateFileNotShown, &Messages::TemplateFileNotShown,
     &Messages::TemplateFileNotShown, "the template file \"%1\" of %2.%3 is no regular file (a folder, a pipe or a "
                                      "device), so it is not read."},
    {EntryTextProblem::OutsideTemplateFolder, &Messages::TemplateOutsideFolder, &Messages::TemplateOutsideFolder,
     &Messages::TemplateOutsideFolder,
     "the template file \"%1\" of %2.%3 lies outside the template folder, so it is not used."},
    {EntryTextProblem::Unreadable, &Messages::TemplateFileNotShown, nullptr, nullptr, nullptr},
};

constexpr const EntryProblemMessages &entryProblemMessages(EntryTextProblem problem)
{
    return *std::find_if(std::begin(EntryProblemTable), std::end(EntryProblemTable),
                         [problem](const EntryProblemMessages &row) { return row.problem == problem; });
}

// The words a paste message names.
enum class PasteWord { None, WindowTitle, KeyName, EntryName };

struct PasteOutcomeMessage {
    PasteTargetKind target;
    PasteOutcome outcome;
    const NumberedMessage *message;
    PasteWord first;
    PasteWord second;
};

// An outcome without a row here goes unsaid.
inline constexpr PasteOutcomeMessage PasteOutcomeTable[] = {
    {PasteTargetKind::ListedWindow, PasteOutcome::Pasted, &Messages::PasteKeySent, PasteWord::KeyName,
     PasteWord::WindowTitle},
    {PasteTargetKind::ListedWindow, PasteOutcome::WindowGone, &Messages::WindowNotReached, PasteWord::WindowTitle,
     PasteWord::None},
    {PasteTargetKind::ListedWindow, PasteOutcome::NotReached, &Messages::WindowNotReached, PasteWord::WindowTitle,
     PasteWord::None},
    {PasteTargetKind::ListedWindow, PasteOutcome::NotFetched, &Messages::PasteNotFetched, PasteWord::KeyName,
     PasteWord::WindowTitle},
    {PasteTargetKind::WindowBeforePicker, PasteOutcome::WindowGone, &Messages::PickerWindowGone, PasteWord::EntryName,
     PasteWord::None},
    {PasteTargetKind::WindowBeforePicker, PasteOutcome::NotReached, &Messages::WindowNotReached, PasteWord::WindowTitle,
     PasteWord::None},
    {PasteTargetKind::WindowBeforePicker, PasteOutcome::NotFetched, &Messages::PasteNotFetched, PasteWord::KeyName,
     PasteWord::WindowTitle},
    {PasteTargetKind::LentKeyboard, PasteOutcome::KeyboardRefused, &Messages::PickerKeyboardRefused,
     PasteWord::EntryName, PasteWord::None},
    {PasteTargetKind::LentKeyboard, PasteOutcome::KeyboardNoAnswer, &Messages::PickerKeyboardNoAnswer,
     PasteWord::EntryName, PasteWord::None},
    {PasteTargetKind::LentKeyboard, PasteOutcome::FocusNotBack, &Messages::PickerFocusNotBack, PasteWord::EntryName,
     PasteWord::None},
    {PasteTargetKind::LentKeyboard, PasteOutcome::NotFetched, &Messages::PickerPasteNotFetched, PasteWord::KeyName,
     PasteWord::None},
    {PasteTargetKind::ListedWindow, PasteOutcome::Busy, &Messages::PasteBusy, PasteWord::None, PasteWord::None},
    {PasteTargetKind::WindowBeforePicker, PasteOutcome::Busy, &Messages::PasteBusy, PasteWord::None, PasteWord::None},
    {PasteTargetKind::LentKeyboard, PasteOutcome::Busy, &Messages::PasteBusy, PasteWord::None, PasteWord::None},
};

// The row of the outcome of a paste to that kind of target; nullptr when
// nothing is said of it.
constexpr const PasteOutcomeMessage *pasteOutcomeMessage(PasteTargetKind target, PasteOutcome outcome)
{
    const auto row = std::find_if(std::begin(PasteOutcomeTable), std::end(PasteOutcomeTable),
                                  [=](const PasteOutcomeMessage &m) { return m.target == target && m.outcome == outcome; });
    return row == std::end(PasteOutcomeTable) ? nullptr : row;
}

// What the words of a paste message stand for at one paste.
struct PasteWords {
    QString windowTitle;
    QString keyName;
    QString entryName;

    QString operator[](PasteWord word) const
    {
        switch (word) {
        case PasteWord::WindowTitle:
            return windowTitle;
        case PasteWord::KeyName:
            return keyName;
        case PasteWord::EntryName:
            return entryName;
        case PasteWord::None:
            break;
        }
        return {};
    }
};
