#include "pages/editor/EditorPage.h"

#include "controls/Commands.h"
#include "controls/CaptionRows.h"
#include "controls/FormBuilders.h"
#include "pages/editor/EditorTextEdit.h"
#include "platform/GuardedSlot.h"
#include "platform/Services.h"
#include "language/Messages.h"
#include "core/Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

// The Editor page's controls, its modified flag, the caret label, the window
// caption it sets and the question about unsaved text.

EditorPage::EditorPage(const LoadedSettings &loaded, QWidget *parent) : QWidget(parent), m_loaded(loaded)
{
    setObjectName(QStringLiteral("editorPage"));
    createControls();
    connectHandlers();
    createPopupMenu();
    showFileState();
}

EditorPage::~EditorPage() = default;

void EditorPage::createControls()
{
    m_editorText = named(new EditorTextEdit, "editorText");
    m_editorText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editorText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editorText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns of code line up, as in the template view; printing takes the
    // same font.
    m_editorText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editorText->setTabStopDistance(TextViewTabColumns * m_editorText->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    m_modifiedCheckBox = named(new QCheckBox, "modifiedCheckBox");
    m_modifiedCheckBox->setTristate(true);
    m_caretPositionLabel = named(new QLabel(QStringLiteral("x:0 y:0")), "caretPositionLabel");
    m_caretPositionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fileNameLabel = named(new QLabel, "fileNameLabel");
    m_fileNameLabel->setTextFormat(Qt::PlainText);
    // A long name is cut at the page's edge rather than widening the window.
    m_fileNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_fileFormatLabel = named(new QLabel, "fileFormatLabel");
    m_fileLabel = label("fileLabel");
    m_newButton = button("newButton");
    m_openButton = button("openButton");
    m_saveButton = button("saveButton");
    m_saveAsButton = button("saveAsButton");
    m_printButton = button("printButton");
    m_printSetupButton = button("printSetupButton");
    m_findLabel = label("findLabel");
    m_findButton = button("findButton");
    m_findEdit = edit("findEdit");
    m_replaceLabel = label("replaceLabel");
    m_replaceButton = button("replaceButton");
    m_replaceEdit = edit("replaceEdit");
    m_replaceAllButton = button("replaceAllButton");
    m_matchCaseCheckBox = named(new QCheckBox, "matchCaseCheckBox");

    m_fileLabel->setBuddy(m_newButton);
    m_findLabel->setBuddy(m_findEdit);
    m_replaceLabel->setBuddy(m_replaceEdit);
    for (QLineEdit *field : {m_findEdit, m_replaceEdit})
        field->setMinimumWidth(105);

    // The editor fills the page; the file commands and the find and replace
    // fields stand in a column at its right.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_editorText, 0, 0);
    auto *state = new QHBoxLayout;
    state->addWidget(m_modifiedCheckBox);
    state->addWidget(m_fileNameLabel, 1);
    state->addWidget(m_fileFormatLabel);
    state->addSpacing(12);
    state->addWidget(m_caretPositionLabel);
    grid->addLayout(state, 1, 0);

    auto *side = new QGridLayout;
    side->addWidget(m_fileLabel, 0, 0);
    int row = 0;
    for (QPushButton *b : {m_newButton, m_openButton, m_saveButton, m_saveAsButton, m_printButton, m_printSetupButton})
        side->addWidget(b, row++, 1);
    side->setRowStretch(row++, 1);
    side->addWidget(m_findLabel, row, 0);
    side->addWidget(m_findButton, row++, 1);
    side->addWidget(m_findEdit, row++, 0, 1, 2);
    side->setRowMinimumHeight(row++, 8);
    side->addWidget(m_replaceLabel, row, 0);
    side->addWidget(m_replaceButton, row++, 1);
    side->addWidget(m_replaceEdit, row++, 0, 1, 2);
    side->addWidget(m_replaceAllButton, row++, 1);
    side->addWidget(m_matchCaseCheckBox, row++, 0, 1, 2);
    side->setRowMinimumHeight(row++, 24);
    grid->addLayout(side, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
}

void EditorPage::connectHandlers()
{
    // The page's commands, each an action under its object name that its
    // button, if it has one, triggers.
    // Their keys work while the page is shown, wherever the focus is in the
    // window (the tab bar, OK).
    struct Command {
        const char *name;
        QPushButton *button; // none: a key only
        QKeySequence key;
        std::function<void()> handler;
    };
    const Command commands[] = {
        {"newFileAction", m_newButton, QKeySequence(Qt::CTRL | Qt::Key_N), [this] { newFile(); }},
        {"openFileAction", m_openButton, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { open(); }},
        {"saveAction", m_saveButton, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); }},
        {"saveAsAction", m_saveAsButton, {}, [this] { saveAs(); }},
        {"printAction", m_printButton, {}, [this] { print(); }},
        {"printSetupAction", m_printSetupButton, {}, [this] { setUpPrinter(); }},
        {"findAction", m_findButton, {}, [this] { find(); }},
        {"replaceAction", m_replaceButton, {}, [this] { replace(); }},
        {"replaceAllAction", m_replaceAllButton, {}, [this] { replaceAll(); }},
        {"focusFindAction", nullptr, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { focusFindField(); }},
        {"findNextAction", nullptr, QKeySequence(Qt::Key_F3), [this] { findNext(); }},
        {"findPreviousAction", nullptr, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findPrevious(); }},
    };
    for (const Command &command : commands) {
        QAction *action = createCommand(this, QString::fromLatin1(command.name), {}, command.handler);
        if (command.button)
            triggerOnClick(command.button, action);
        if (!command.key.isEmpty()) {
            action->setShortcut(command.key);
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
    }
    connect(m_findEdit, &QLineEdit::returnPressed, this, guarded([this] { findNext(); }));
    connect(m_replaceEdit, &QLineEdit::returnPressed, this, guarded([this] { replaceNext(); }));
    connect(m_editorText->document(), &QTextDocument::contentsChanged, this, [this] { m_documentText.reset(); });
    connect(m_editorText, &QPlainTextEdit::textChanged, this, guarded([this] { setModified(true); }));
    connect(m_editorText, &EditorTextEdit::nulRefused, this, guarded([this] {
                showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::NulCharacterRefused);
            }));
    m_editorText->installEventFilter(this);
    // A file changed by another program while the user was there is
    // noticed when the program gets the focus back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            runGuarded([this] { checkFileOnDisk(); });
    });
}

void EditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Asked once the page shows, not while it is being shown.
    QTimer::singleShot(0, this, guarded([this] { checkFileOnDisk(); }));
}

bool EditorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editorText) {
        if (event->type() == QEvent::FocusIn)
            runGuarded([this] { nameUntitledText(); });
        else if (event->type() == QEvent::KeyRelease)
            showCaretPosition();
    }
    return QWidget::eventFilter(watched, event);
}

void EditorPage::applyCaptions()
{
    namespace EditorCaptions = Captions::Editor;
    applyCaptionRows(this, m_loaded.languageFile,
                     {
                         {"fileLabel", EditorCaptions::MemoFileLabel},
                         {"newButton", EditorCaptions::MemoNew},
                         {"openButton", EditorCaptions::MemoOpen},
                         {"saveButton", EditorCaptions::MemoSave},
                         {"saveAsButton", EditorCaptions::MemoSaveAs},
                         {"printButton", EditorCaptions::MemoPrint},
                         {"printSetupButton", EditorCaptions::MemoPrintSetup},
                         {"findLabel", EditorCaptions::MemoFindLabel},
                         {"findButton", EditorCaptions::MemoFind},
                         {"replaceLabel", EditorCaptions::MemoReplaceLabel},
                         {"replaceButton", EditorCaptions::MemoReplace},
                         {"replaceAllButton", EditorCaptions::MemoReplaceAll},
                         {"matchCaseCheckBox", EditorCaptions::MemoMatchCase},
                         {"modifiedCheckBox", EditorCaptions::MemoModified},
                     });
}

void EditorPage::clearEditor()
{
    m_editorText->clear();
    setModified(false);
}

void EditorPage::setModified(bool modified)
{
    m_modified = modified;
    m_modifiedCheckBox->setCheckState(modified ? Qt::Checked : Qt::Unchecked);
}

void EditorPage::setEditorCaption()
{
    emit fileShown(fileNamePart(m_currentFile));
}

void EditorPage::showFileState()
{
    m_fileNameLabel->setText(fileNamePart(m_currentFile));
    m_fileNameLabel->setToolTip(m_currentFile.isEmpty() ? QString()
                                                         : QDir::toNativeSeparators(QFileInfo(m_currentFile).absolutePath()));
    const QString encoding = m_encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
    const QString lineBreaks = m_lineBreaks == LineBreaks::CrLf ? QStringLiteral("CR LF") : QStringLiteral("LF");
    m_fileFormatLabel->setText(encoding + QStringLiteral(", ") + lineBreaks);
}

QString EditorPage::documentText() const
{
    // Unlike toPlainText(), the raw text keeps non-breaking spaces.
    if (!m_documentText)
        m_documentText = m_editorText->document()->toRawText();
    return *m_documentText;
}

QString EditorPage::defaultFileName() const
{
    return languageMessage(m_loaded.languageFile, Messages::DefaultFileName, {}, {});
}

UnsavedTextChoice EditorPage::askSaveDiscardCancel()
{
    // The language file's question, or the English one where the file lacks
    // it or has gone (a Reload that finds it gone ends the program), so that
    // no text is dropped unasked. The buttons carry the answers, whatever
    // the question's text says of them.
    return dialogs().askSaveDiscardCancel(
        languageMessageText(m_loaded.languageFile, Messages::UnsavedChangesQuestion, m_currentFile));
}

bool EditorPage::askAboutUnsavedText()
{
    if (!m_modified)
        return true;
    switch (askSaveDiscardCancel()) {
    case UnsavedTextChoice::Save:
        // Going on is allowed only once the text is safe.
        return save();
    case UnsavedTextChoice::Discard:
        return true;
    case UnsavedTextChoice::Cancel:
        break;
    }
    return false;
}

void EditorPage::nameUntitledText()
{
    if (m_currentFile.isEmpty())
        m_currentFile = defaultFileName();
}

void EditorPage::showCaretPosition()
{
    // With text selected, the end of the selection counts as the caret.
    const int caret = m_editorText->textCursor().selectionEnd();
    const QTextBlock line = m_editorText->document()->findBlock(caret);
    m_caretPositionLabel->setText(QStringLiteral("X:") + decimalText(caret - line.position() + 1) + QStringLiteral(" Y:")
                       + decimalText(line.blockNumber() + 1));
}
