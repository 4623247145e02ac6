/*
 * Works out a button's width from its caption and keeps the result until the text, font or style
 * changes.
 */
#include "controls/FittedButton.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>

QSize FittedButton::sizeHint() const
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
    // The style's own width is the upper limit: with a standard of 80, a text of 30, margin 4 and
    // frame 1, the width is min(80, 30 + 10 + 4) = 44.
    m_hint = QSize(qMin(standard.width(), textWidth + 2 * (margin + frame) + 4), standard.height());
    return m_hint;
}

void FittedButton::changeEvent(QEvent *event)
{
    // These change the measure but not the text that sizeHint compares, so the kept size is
    // dropped, before the base class reacts.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hint = QSize();
    QPushButton::changeEvent(event);
}
