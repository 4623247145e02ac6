/*
 * Creates form controls under their object names, arranges them in columns and lets plain widgets
 * react to clicks. The controls and layouts are made without a parent, so they belong to the
 * caller until a layout or widget takes them. A click watcher instead belongs to the widget it
 * watches.
 */
#include "controls/FormBuilders.h"

#include "controls/FittedButton.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Raises a callback when the watched widget is clicked with the left button.
class ClickWatcher : public QObject {
public:
    ClickWatcher(QWidget *watched, std::function<void()> onClick)
        : QObject(watched), m_watched(watched), m_onClick(std::move(onClick))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_watched && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The release must fall inside the widget, so a press dragged off it and let go there
            // does not count as a click.
            if (mouse->button() == Qt::LeftButton && m_watched->rect().contains(mouse->position().toPoint())) {
                m_onClick();
                // Returning true keeps the release from the widget itself and from event filters
                // installed on it earlier.
                return true;
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    QWidget *m_watched;
    std::function<void()> m_onClick;
};

} // namespace

QPushButton *button(const char *name, const QString &caption)
{
    return named(new FittedButton(caption), name);
}

QLabel *label(const char *name, const QString &caption)
{
    return named(new QLabel(caption), name);
}

QLineEdit *edit(const char *name)
{
    return named(new QLineEdit, name);
}

QPlainTextEdit *textView(const char *name)
{
    auto *view = named(new QPlainTextEdit, name);
    view->setReadOnly(true);
    // Reached by Tab, to scroll and select from the keyboard; Tab leaves it.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setTabChangesFocus(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    view->setFont(font);
    // Measured in fractions of a pixel so that tab stops stay in line with the characters: a space
    // of 7.2 gives 8 * 7.2 = 57.6.
    view->setTabStopDistance(TextViewTabColumns * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
    return view;
}

QVBoxLayout *column(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QVBoxLayout;
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    // The stretch takes up the spare height, which would otherwise be shared out among the
    // widgets.
    layout->addStretch();
    return layout;
}

void makeHeading(QLabel *heading)
{
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
}

void onLeftClick(QWidget *watched, std::function<void()> onClick)
{
    // Nothing needs to keep the pointer: the watcher is a child of the watched widget and is
    // deleted with it.
    new ClickWatcher(watched, std::move(onClick));
}
