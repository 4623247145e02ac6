/*
 * Drives the picker from hotkey to paste. openOver() notes the window in use, brings the list up
 * to date and shows the picker; the window's signals then lead to pasteRow(), copyRow() or
 * cancel(). The settings are fetched through m_loaded at each use rather than kept. Two pieces of
 * state tie the steps together: m_noted, the window to paste into or return to, and m_pasting,
 * which turns away a second opening or paste while one runs. prepare() fills the index beforehand,
 * and the generation number tells whether the list already shows it.
 */
#include "picker/QuickPicker.h"

#include "catalogue/CatalogueEntries.h"
#include "picker/PickerIndexer.h"
#include "picker/PickerModel.h"
#include "picker/PickerWindow.h"
#include "platform/BringForward.h"
#include "platform/GuardedSlot.h"
#include "core/RegionalFormats.h"
#include "platform/RemoteKeyboard.h"
#include "platform/Services.h"
#include "catalogue/TemplateFile.h"
#include "core/text/TextFile.h"
#include "language/CaptionTable.h"
#include "language/Messages.h"
#include "paste/PasteMessages.h"
#include "paste/PasteService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopedValueRollback>

QuickPicker::QuickPicker(std::function<LoadedSettings()> loaded, QObject *parent)
    : QObject(parent), m_loaded(std::move(loaded)), m_model(new PickerModel(this)),
      m_window(new PickerWindow(m_model)), m_indexer(new PickerIndexer(this))
{
    // The list takes a new index while it is hidden, so that the hotkey
    // finds it laid out.
    connect(m_indexer, &PickerIndexer::updated, this, [this] {
        // A visible list keeps its rows, so the row under the user's choice does not change; the
        // newer index is taken at the next opening.
        if (!m_window->isVisible())
            showIndex();
    });
    connect(m_window, &PickerWindow::pasteChosen, this, [this](int row) { runGuarded([this, row] { pasteRow(row); }); });
    connect(m_window, &PickerWindow::copyChosen, this, [this](int row) { runGuarded([this, row] { copyRow(row); }); });
    connect(m_window, &PickerWindow::cancelled, this, guarded([this] { cancel(); }));
}

QuickPicker::~QuickPicker()
{
    // The window has no parent to delete it, as a widget cannot be the child of a plain QObject.
    // The model, a child of this object, still lives here and outlasts the view that uses it.
    delete m_window;
}

namespace {
WindowHandle focusedWindowNow()
{
    // 0 stands for no window; close() then activates nothing.
    return desktop().isAvailable() ? desktop().focusedWindow() : 0;
}
} // namespace

void QuickPicker::open()
{
    openOver(focusedWindowNow());
}

void QuickPicker::openForLaterStart(const QByteArray &activationToken)
{
    openOver(focusedWindowNow(), activationToken);
}

void QuickPicker::openOver(WindowHandle window, const QByteArray &activationToken)
{
    // While a paste waits for its window, the hotkey must not start another.
    if (m_pasting)
        return;
    // A held hotkey repeats its press: the picker stays as it is.
    if (m_window->isVisible()) {
        present(activationToken);
        return;
    }
    // Noted before present() brings the picker forward, after which the focused window could be
    // the picker itself.
    m_noted = window;
    const LoadedSettings loaded = m_loaded();
    applyCaptions(loaded.languageFile);
    const QString problem = loadEntries(loaded);
    // After loadEntries(), so that the empty search and the first choice apply to the new list,
    // and before setStatus(), since reset() clears the status line.
    m_window->reset();
    // Where no desktop lets Quorvel paste, the user pastes: said before
    // the choice, as Enter then copies and closes.
    m_window->setStatus(problem.isEmpty() && !desktop().isAvailable() && !lentKeyboard()
                            ? languageMessage(loaded.languageFile, Messages::PickerPressPasteKey)
                            : problem);
    m_window->centreOnPointerScreen();
    present(activationToken);
}

void QuickPicker::present(const QByteArray &activationToken)
{
    bringForward(m_window, activationToken);
}

void QuickPicker::prepare()
{
    const QString file = m_loaded().settingsFile;
    if (!file.isEmpty())
        m_indexer->refresh(file);
}

QString QuickPicker::loadEntries(const LoadedSettings &loaded)
{
    if (loaded.settingsFile.isEmpty()) {
        // Without a settings file the list is emptied. Generation 0 belongs to no index taken
        // over, as the indexer counts from 1, so the next file read is shown even if the indexer's
        // index has not changed since.
        m_model->setIndex(std::make_shared<const PickerIndex>());
        m_shownGeneration = 0;
        return {};
    }
    // Read in the background since the file last changed, this costs a look
    // at the file; a read under way is waited for, so the list is whole.
    const QString problem = m_indexer->update(loaded.settingsFile);
    showIndex();
    return problem;
}

void QuickPicker::showIndex()
{
    // Setting the same index again would reset the model and lay out the whole list for nothing.
    if (m_indexer->generation() == m_shownGeneration)
        return;
    m_model->setIndex(m_indexer->index());
    m_shownGeneration = m_indexer->generation();
}

void QuickPicker::applyCaptions(const QString &lngFileName)
{
    m_window->setCaptions(captionText(lngFileName, Captions::Picker::Caption),
                          captionText(lngFileName, Captions::Picker::Search),
                          captionText(lngFileName, Captions::Picker::Hint));
}

QString QuickPicker::message(const NumberedMessage &message, const QString &argument) const
{
    return languageMessage(m_loaded().languageFile, message, argument);
}

QString QuickPicker::problemText(const EntryText &rendered) const
{
    const NumberedMessage *said = entryProblemMessages(rendered.problem).picker;
    // Problems without a numbered message of their own for the picker fall back to the error text
    // that came with the rendering.
    return said ? message(*said, rendered.path) : rendered.error;
}

std::optional<QString> QuickPicker::render(int row)
{
    // A row that does not exist gives nothing and leaves the status line as it was.
    const std::optional<CatalogueEntry> entry = m_model->entryAt(row);
    if (!entry)
        return std::nullopt;
    const EntryText rendered = renderEntry(m_loaded(), entry->file, regionalShortDate(), regionalLongTime());
    if (rendered.ok())
        return rendered.text;
    m_window->setStatus(problemText(rendered));
    return std::nullopt;
}

void QuickPicker::pasteRow(int row)
{
    // The signal may come again while paste() below is still at work.
    if (m_pasting)
        return;
    const std::optional<QString> text = render(row);
    if (!text)
        return;
    // Taken now: the list may take a new index while the picker is hidden.
    const QString entryName = PickerModel::rowText(*m_model->entryAt(row));
    // Three ways, tried in order: the noted window where the desktop is available, else a keyboard
    // the desktop lends, else the clipboard, where the user pastes by hand.
    PasteTarget target;
    if (desktop().isAvailable()) {
        target.kind = PasteTargetKind::WindowBeforePicker;
        target.window = m_noted;
    } else if (RemoteKeyboard *keyboard = lentKeyboard()) {
        target.kind = PasteTargetKind::LentKeyboard;
        target.keyboard = keyboard;
        // With a lent keyboard the picker is not hidden here but through this callback, handed
        // over with the target.
        target.leave = [this] { m_window->hide(); };
    } else {
        QGuiApplication::clipboard()->setText(*text);
        close();
        return;
    }
    // Set until the function returns by whichever path, so no return can leave the picker locked
    // against opening.
    const QScopedValueRollback<bool> pasting(m_pasting, true);
    // Out of the way before the paste begins, since the text is meant for the window noted before
    // the picker showed.
    if (target.kind == PasteTargetKind::WindowBeforePicker)
        m_window->hide();
    const PasteResult result = PasteService(m_loaded().settingsFile).paste(*text, target);
    const PasteOutcomeMessage *said = pasteOutcomeMessage(target.kind, result.outcome);
    // An outcome without a message does not bring the picker back.
    if (!said)
        return;
    // Without its window the text goes to the clipboard, for the user to
    // paste where it belongs.
    if (result.outcome == PasteOutcome::WindowGone)
        QGuiApplication::clipboard()->setText(*text);
    // The message names by first and second which of these three words fill its places, so one
    // call serves the different outcomes.
    const PasteWords words{result.windowTitle, result.keyName, entryName};
    showAgain(languageMessage(m_loaded().languageFile, *said->message, words[said->first], words[said->second]));
}

RemoteKeyboard *QuickPicker::lentKeyboard() const
{
    RemoteKeyboard *keyboard = desktop().remoteKeyboard();
    // A keyboard that exists but is not offered counts as none, so callers need just the null
    // test.
    return keyboard && keyboard->isOffered() ? keyboard : nullptr;
}

void QuickPicker::copyRow(int row)
{
    const std::optional<QString> text = render(row);
    if (!text)
        return;
    // Set before close(), so the text is ready when the former window has the focus again.
    QGuiApplication::clipboard()->setText(*text);
    close();
}

void QuickPicker::cancel()
{
    close();
}

void QuickPicker::close()
{
    m_window->hide();
    Desktop &screen = desktop();
    // The noted window may have been closed or hidden meanwhile; it is activated only if it is
    // still shown.
    if (m_noted && screen.isAvailable() && screen.describeWindow(m_noted).state == WindowState::Shown)
        screen.activate(m_noted);
}

void QuickPicker::showAgain(const QString &status)
{
    // The status is set first, so the window appears with its message; search text and chosen row
    // are left alone for another try.
    m_window->setStatus(status);
    present();
}
