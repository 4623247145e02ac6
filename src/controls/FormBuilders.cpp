#include "FormBuilders.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

// A button as wide as its caption needs. The style's own minimum width
// (80 pixels in Fusion) would not leave room for the page's many short
// buttons at the window's design size; translated captions still fit.
class FittedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override
    {
        // Layouts ask often; the text is measured again only when it changed.
        if (m_hint.isValid() && m_hintText == text())
            return m_hint;
        QStyleOptionButton option;
        initStyleOption(&option);
        const QSize standard = QPushButton::sizeHint();
        const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        const int textWidth = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
        m_hintText = text();
        m_hint = QSize(qMin(standard.width(), textWidth + 2 * (margin + frame) + 4), standard.height());
        return m_hint;
    }

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = QSize();
        QPushButton::changeEvent(event);
    }

private:
    mutable QSize m_hint;
    mutable QString m_hintText;
};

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
            if (mouse->button() == Qt::LeftButton && m_watched->rect().contains(mouse->position().toPoint())) {
                m_onClick();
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

QVBoxLayout *column(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QVBoxLayout;
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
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
    new ClickWatcher(watched, std::move(onClick));
}
