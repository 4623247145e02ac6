/*
 * Lays out the picker and turns typing and keys into model queries, moves of the current row and
 * signals. The search field holds the focus, and an event filter on it takes the navigation keys
 * before the field sees them, leaving the others as text. Changed text runs search(), which
 * queries the model and chooses the first row. Pasting, copying and closing are announced as
 * signals with a row number; hiding the window is left to whoever receives them.
 */
#include "picker/PickerWindow.h"

#include "picker/PickerModel.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int PageSteps = 10;
}

PickerWindow::PickerWindow(PickerModel *model, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(model), m_search(new QLineEdit), m_list(new QListView),
      m_keys(new QLabel), m_status(new QLabel)
{
    setObjectName(QStringLiteral("QuickPicker"));
    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_list->setObjectName(QStringLiteral("entryList"));
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_list->setModel(model);
    // Rows of one height let the list lay out 100,000 entries at once.
    m_list->setUniformItemSizes(true);
    // Without a focus of its own the list cannot take the keyboard from the search field when it
    // is clicked.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();
    m_keys->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_keys);
    resize(520, 340);

    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &PickerWindow::search);
    // The way for the mouse; Enter pressed in the search field is handled in eventFilter().
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) { emit pasteChosen(index.row()); });
}

void PickerWindow::reset()
{
    // Blocked so that clear() does not search by itself. The call below searches once in either
    // case, also when the field was empty already and textChanged would not come.
    m_search->blockSignals(true);
    m_search->clear();
    m_search->blockSignals(false);
    search(QString());
    setStatus(QString());
    m_search->setFocus();
}

void PickerWindow::centreOnPointerScreen()
{
    // The pointer may lie on no screen, which gives a null pointer; the primary screen stands in,
    // and without one the window stays where it is.
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar and borders, and move() places the frame's corner as well,
    // so the two agree.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void PickerWindow::setCaptions(const QString &title, const QString &searchHint, const QString &keysHint)
{
    setWindowTitle(title);
    m_search->setPlaceholderText(searchHint);
    m_keys->setText(keysHint);
}

void PickerWindow::setStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

QString PickerWindow::status() const
{
    return m_status->text();
}

int PickerWindow::chosenRow() const
{
    return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
}

void PickerWindow::search(const QString &text)
{
    m_model->setQuery(text);
    // Needed also when the model kept its rows for a query with the same words: the choice returns
    // to the top.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0));
}

void PickerWindow::moveChoice(int steps)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // With 25 rows, Page Down from row 18 aims at 28 and stops at 24. With nothing chosen, Down
    // goes from -1 to row 0.
    const int row = std::clamp(chosenRow() + steps, 0, rows - 1);
    m_list->setCurrentIndex(m_model->index(row));
}

bool PickerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_search || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
        moveChoice(-1);
        return true;
    case Qt::Key_Down:
        moveChoice(1);
        return true;
    case Qt::Key_PageUp:
        moveChoice(-PageSteps);
        return true;
    case Qt::Key_PageDown:
        moveChoice(PageSteps);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (chosenRow() >= 0) {
            if (key->modifiers() & Qt::ShiftModifier)
                emit copyChosen(chosenRow());
            else
                emit pasteChosen(chosenRow());
        }
        // Taken even when no row is chosen, so that the search field never acts on Enter itself.
        return true;
    case Qt::Key_Escape:
        emit cancelled();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void PickerWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the window manager ends in the same signal as Esc, so the receiver gives the
    // focus back in both cases.
    event->accept();
    emit cancelled();
}
