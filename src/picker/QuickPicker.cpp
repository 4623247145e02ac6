#include "picker/QuickPicker.h"

#include "catalogue/CatalogueEntries.h"
#include "catalogue/Options.h"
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
#include "paste/KeyboardPaste.h"
#include "language/CaptionTable.h"
#include "language/Messages.h"
#include "paste/WindowPaste.h"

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
        if (!m_window->isVisible())
            showIndex();
    });
    connect(m_window, &PickerWindow::pasteChosen, this, [this](int row) { runGuarded([this, row] { pasteRow(row); }); });
    connect(m_window, &PickerWindow::copyChosen, this, [this](int row) { runGuarded([this, row] { copyRow(row); }); });
    connect(m_window, &PickerWindow::cancelled, this, guarded([this] { cancel(); }));
}

QuickPicker::~QuickPicker()
{
    delete m_window;
}

namespace {
WindowHandle activeWindowNow()
{
    return desktop().isAvailable() ? desktop().activeWindow() : 0;
}
} // namespace

void QuickPicker::open()
{
    openOver(activeWindowNow());
}

void QuickPicker::openForLaterStart(const QByteArray &activationToken)
{
    openOver(activeWindowNow(), activationToken);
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
    m_noted = window;
    const LoadedSettings loaded = m_loaded();
    applyCaptions(loaded.languageFile);
    const QString problem = loadEntries(loaded);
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
    switch (rendered.problem) {
    case EntryTextProblem::Unreadable:
        return rendered.error;
    case EntryTextProblem::OutsideTemplateFolder:
        return message(Messages::TemplateOutsideFolder, rendered.path);
    case EntryTextProblem::None:
    case EntryTextProblem::NoFile:
    case EntryTextProblem::NotFound:
    case EntryTextProblem::NotAFile:
        break;
    }
    return message(Messages::PickerTemplateMissing, rendered.path);
}

std::optional<QString> QuickPicker::render(int row)
{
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
    if (m_pasting)
        return;
    const std::optional<QString> text = render(row);
    if (!text)
        return;
    Desktop &screen = desktop();
    const QString entryText = PickerModel::rowText(*m_model->entryAt(row));
    if (!screen.isAvailable()) {
        if (RemoteKeyboard *keyboard = lentKeyboard()) {
            pasteThroughLentKeyboard(*keyboard, *text, entryText);
            return;
        }
        QGuiApplication::clipboard()->setText(*text);
        close();
        return;
    }
    const QScopedValueRollback<bool> pasting(m_pasting, true);
    m_window->hide();
    // Without its window the text goes to the clipboard, for the user to
    // paste where it belongs.
    const auto windowGone = [&] {
        QGuiApplication::clipboard()->setText(*text);
        showAgain(message(Messages::PickerWindowGone, entryText));
    };
    if (!m_noted) {
        windowGone();
        return;
    }
    const PasteKeyStroke key = pasteKeyForWindow(m_loaded().settingsFile, m_noted);
    const SelectionsAfterPaste after = selectionsAfterPaste(readKeepPasteOnClipboard(m_loaded().settingsFile));
    switch (pasteIntoWindow(m_noted, *text, key, after)) {
    case PasteOutcome::Pasted:
        return;
    case PasteOutcome::WindowGone:
        windowGone();
        return;
    case PasteOutcome::NotReached:
        showAgain(message(Messages::WindowNotReached, screen.windowText(m_noted)));
        return;
    case PasteOutcome::NotFetched:
        showAgain(languageMessage(m_loaded().languageFile, Messages::PasteNotFetched, key.name, screen.windowText(m_noted)));
        return;
    }
}

RemoteKeyboard *QuickPicker::lentKeyboard() const
{
    RemoteKeyboard *keyboard = desktop().remoteKeyboard();
    return keyboard && keyboard->isOffered() ? keyboard : nullptr;
}

void QuickPicker::pasteThroughLentKeyboard(RemoteKeyboard &keyboard, const QString &text, const QString &entryText)
{
    const QScopedValueRollback<bool> pasting(m_pasting, true);
    // The window list is unavailable here, so the key is the default one.
    const PasteKeyStroke key = defaultPasteKey();
    const SelectionsAfterPaste after = selectionsAfterPaste(readKeepPasteOnClipboard(m_loaded().settingsFile));
    switch (pasteThroughKeyboard(keyboard, text, key, after, [this] { m_window->hide(); })) {
    case KeyboardPasteOutcome::Pasted:
        return;
    case KeyboardPasteOutcome::Refused:
        showAgain(message(Messages::PickerKeyboardRefused, entryText));
        return;
    case KeyboardPasteOutcome::NoAnswer:
        showAgain(message(Messages::PickerKeyboardNoAnswer, entryText));
        return;
    case KeyboardPasteOutcome::FocusNotBack:
        showAgain(message(Messages::PickerFocusNotBack, entryText));
        return;
    case KeyboardPasteOutcome::NotFetched:
        showAgain(message(Messages::PickerPasteNotFetched, key.name));
        return;
    }
}

void QuickPicker::copyRow(int row)
{
    const std::optional<QString> text = render(row);
    if (!text)
        return;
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
    if (m_noted && screen.isAvailable() && screen.isVisible(m_noted))
        screen.setForeground(m_noted);
}

void QuickPicker::showAgain(const QString &status)
{
    m_window->setStatus(status);
    present();
}
