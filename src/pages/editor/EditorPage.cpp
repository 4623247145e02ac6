#include "pages/editor/EditorPage.h"

#include "controls/Commands.h"
#include "controls/CaptionRows.h"
#include "controls/FormBuilders.h"
#include "pages/editor/EditorTextEdit.h"
#include "platform/GuardedSlot.h"
#include "platform/Services.h"
#include "UMisc/UMisc.h"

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
    setObjectName(QStringLiteral("tsEditor"));
    createControls();
    connectHandlers();
    createPopupMenu();
    showFileState();
}

EditorPage::~EditorPage() = default;

void EditorPage::createControls()
{
    Memo1 = named(new EditorTextEdit, "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns of code line up, as in the template view; printing takes the
    // same font.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setTabStopDistance(TextViewTabColumns * Memo1->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    cbMemoFModified = named(new QCheckBox, "cbMemoFModified");
    cbMemoFModified->setTristate(true);
    lblCurPos = named(new QLabel(QStringLiteral("x:0 y:0")), "lblCurPos");
    lblCurPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMemoFileName = named(new QLabel, "lblMemoFileName");
    lblMemoFileName->setTextFormat(Qt::PlainText);
    // A long name is cut at the page's edge rather than widening the window.
    lblMemoFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblMemoFormat = named(new QLabel, "lblMemoFormat");
    lblMemoFile = label("lblMemoFile");
    bbMemoNew = button("bbMemoNew");
    bbMemoOpen = button("bbMemoOpen");
    bbMemoSave = button("bbMemoSave");
    bbMemoSaveAs = button("bbMemoSaveAs");
    bbMemoPrint = button("bbMemoPrint");
    bbMemoPrintSetup = button("bbMemoPrintSetup");
    lblMemoFind = label("lblMemoFind");
    bbMemoFind = button("bbMemoFind");
    edMemoFind = edit("edMemoFind");
    lblMemoReplace = label("lblMemoReplace");
    bbMemoReplace = button("bbMemoReplace");
    edMemoReplace = edit("edMemoReplace");
    bbMemoReplaceAll = button("bbMemoReplaceAll");
    cbMemoMatchCase = named(new QCheckBox, "cbMemoMatchCase");

    lblMemoFile->setBuddy(bbMemoNew);
    lblMemoFind->setBuddy(edMemoFind);
    lblMemoReplace->setBuddy(edMemoReplace);
    for (QLineEdit *field : {edMemoFind, edMemoReplace})
        field->setMinimumWidth(105);

    // The memo fills the page; the file commands and the find and replace
    // fields stand in a column at its right.
    auto *grid = new QGridLayout(this);
    grid->addWidget(Memo1, 0, 0);
    auto *state = new QHBoxLayout;
    state->addWidget(cbMemoFModified);
    state->addWidget(lblMemoFileName, 1);
    state->addWidget(lblMemoFormat);
    state->addSpacing(12);
    state->addWidget(lblCurPos);
    grid->addLayout(state, 1, 0);

    auto *side = new QGridLayout;
    side->addWidget(lblMemoFile, 0, 0);
    int row = 0;
    for (QPushButton *b : {bbMemoNew, bbMemoOpen, bbMemoSave, bbMemoSaveAs, bbMemoPrint, bbMemoPrintSetup})
        side->addWidget(b, row++, 1);
    side->setRowStretch(row++, 1);
    side->addWidget(lblMemoFind, row, 0);
    side->addWidget(bbMemoFind, row++, 1);
    side->addWidget(edMemoFind, row++, 0, 1, 2);
    side->setRowMinimumHeight(row++, 8);
    side->addWidget(lblMemoReplace, row, 0);
    side->addWidget(bbMemoReplace, row++, 1);
    side->addWidget(edMemoReplace, row++, 0, 1, 2);
    side->addWidget(bbMemoReplaceAll, row++, 1);
    side->addWidget(cbMemoMatchCase, row++, 0, 1, 2);
    side->setRowMinimumHeight(row++, 24);
    grid->addLayout(side, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
}

void EditorPage::connectHandlers()
{
    // The page's commands, each an action under its object name that its
    // button triggers ("act" and the button's name).
    // Their keys work while the page is shown, wherever the focus is in the
    // window (the tab bar, OK).
    struct Command {
        const char *name;
        QPushButton *button; // none: a key only
        QKeySequence key;
        std::function<void()> handler;
    };
    const Command commands[] = {
        {"actMemoNew", bbMemoNew, QKeySequence(Qt::CTRL | Qt::Key_N), [this] { bbMemoNewClick(); }},
        {"actMemoOpen", bbMemoOpen, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { bbMemoOpenClick(); }},
        {"actMemoSave", bbMemoSave, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { bbMemoSaveClick(); }},
        {"actMemoSaveAs", bbMemoSaveAs, {}, [this] { bbMemoSaveAsClick(); }},
        {"actMemoPrint", bbMemoPrint, {}, [this] { bbMemoPrintClick(); }},
        {"actMemoPrintSetup", bbMemoPrintSetup, {}, [this] { bbMemoPrintSetupClick(); }},
        {"actMemoFind", bbMemoFind, {}, [this] { bbMemoFindClick(); }},
        {"actMemoReplace", bbMemoReplace, {}, [this] { bbMemoReplaceClick(); }},
        {"actMemoReplaceAll", bbMemoReplaceAll, {}, [this] { bbMemoReplaceAllClick(); }},
        {"actMemoFocusFind", nullptr, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { focusFindField(); }},
        {"actMemoFindNext", nullptr, QKeySequence(Qt::Key_F3), [this] { findNext(); }},
        {"actMemoFindPrevious", nullptr, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findPrevious(); }},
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
    connect(edMemoFind, &QLineEdit::returnPressed, this, guarded([this] { findNext(); }));
    connect(edMemoReplace, &QLineEdit::returnPressed, this, guarded([this] { replaceNext(); }));
    connect(Memo1->document(), &QTextDocument::contentsChanged, this, [this] { m_documentText.reset(); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, guarded([this] { Memo1Change(); }));
    connect(Memo1, &EditorTextEdit::nulRefused, this, guarded([this] {
                ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::NulCharacterRefused);
            }));
    Memo1->installEventFilter(this);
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
    if (watched == Memo1) {
        if (event->type() == QEvent::FocusIn)
            runGuarded([this] { Memo1Enter(); });
        else if (event->type() == QEvent::KeyRelease)
            Memo1KeyUp();
    }
    return QWidget::eventFilter(watched, event);
}

void EditorPage::applyCaptions(const QString &lngFileName)
{
    namespace Captions = Cap::Editor;
    applyCaptionRows(this, lngFileName,
                     {
                         {"lblMemoFile", Captions::MemoFileLabel},
                         {"bbMemoNew", Captions::MemoNew},
                         {"bbMemoOpen", Captions::MemoOpen},
                         {"bbMemoSave", Captions::MemoSave},
                         {"bbMemoSaveAs", Captions::MemoSaveAs},
                         {"bbMemoPrint", Captions::MemoPrint},
                         {"bbMemoPrintSetup", Captions::MemoPrintSetup},
                         {"lblMemoFind", Captions::MemoFindLabel},
                         {"bbMemoFind", Captions::MemoFind},
                         {"lblMemoReplace", Captions::MemoReplaceLabel},
                         {"bbMemoReplace", Captions::MemoReplace},
                         {"bbMemoReplaceAll", Captions::MemoReplaceAll},
                         {"cbMemoMatchCase", Captions::MemoMatchCase},
                         {"cbMemoFModified", Captions::MemoModified},
                     });
}

void EditorPage::clearEditor()
{
    Memo1->clear();
    setModified(false);
}

void EditorPage::setModified(bool modified)
{
    m_modified = modified;
    cbMemoFModified->setCheckState(modified ? Qt::Checked : Qt::Unchecked);
}

void EditorPage::setEditorCaption()
{
    emit fileShown(fileNamePart(m_memoFileName));
}

void EditorPage::showFileState()
{
    lblMemoFileName->setText(fileNamePart(m_memoFileName));
    lblMemoFileName->setToolTip(m_memoFileName.isEmpty() ? QString()
                                                         : QDir::toNativeSeparators(QFileInfo(m_memoFileName).absolutePath()));
    const QString encoding = m_encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
    const QString lineBreaks = m_lineBreaks == LineBreaks::CrLf ? QStringLiteral("CR LF") : QStringLiteral("LF");
    lblMemoFormat->setText(encoding + QStringLiteral(", ") + lineBreaks);
}

QString EditorPage::documentText() const
{
    // Unlike toPlainText(), the raw text keeps non-breaking spaces.
    if (!m_documentText)
        m_documentText = Memo1->document()->toRawText();
    return *m_documentText;
}

QString EditorPage::defaultFileName() const
{
    return GetLangMessage(m_loaded.LngFileName, Msg::DefaultFileName, {}, {});
}

UnsavedTextChoice EditorPage::askAboutUnsavedText()
{
    // The language file's question, or the English one where the file lacks
    // it or has gone (a Reload that finds it gone ends the program), so that
    // no text is dropped unasked. The buttons carry the answers, whatever
    // the question's text says of them.
    return dialogs().askSaveDiscardCancel(
        langMessageText(m_loaded.LngFileName, Msg::UnsavedChangesQuestion, m_memoFileName));
}

bool EditorPage::FormCloseQuery()
{
    if (!m_modified)
        return true;
    switch (askAboutUnsavedText()) {
    case UnsavedTextChoice::Save:
        // Going on is allowed only once the text is safe.
        return bbMemoSaveAsClick();
    case UnsavedTextChoice::Discard:
        return true;
    case UnsavedTextChoice::Cancel:
        break;
    }
    return false;
}

void EditorPage::Memo1Enter()
{
    if (m_memoFileName.isEmpty())
        m_memoFileName = defaultFileName();
}

void EditorPage::Memo1Change()
{
    setModified(true);
}

void EditorPage::Memo1KeyUp()
{
    // With text selected, the end of the selection counts as the caret.
    const int caret = Memo1->textCursor().selectionEnd();
    const QTextBlock line = Memo1->document()->findBlock(caret);
    lblCurPos->setText(QStringLiteral("X:") + NumToStr(caret - line.position() + 1) + QStringLiteral(" Y:")
                       + NumToStr(line.blockNumber() + 1));
}
