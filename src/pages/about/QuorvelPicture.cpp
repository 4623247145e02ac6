/*
 * Paints the emblem in coordinates laid out for a 40 by 40 square and scaled to the size asked
 * for. The icon calls quorvelPicture once per size, so each of its pixmaps is drawn afresh and not
 * scaled from another.
 */
#include "pages/about/QuorvelPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap quorvelPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // Dividing by 40.0 keeps the fraction: size 16 gives a unit of 0.4, a fold of 4 pixels and a
    // sheet 12.8 wide.
    const qreal unit = size / 40.0;
    const qreal fold = 10 * unit;
    const QRectF sheet(4 * unit, 1.5 * unit, 32 * unit, 37 * unit);

    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();

    QLinearGradient fill(sheet.topLeft(), sheet.bottomRight());
    fill.setColorAt(0, QColor(0x3b, 0x7d, 0xd8));
    fill.setColorAt(1, QColor(0x1c, 0x3f, 0x8c));
    // Below size 40 a unit is less than a pixel, so the pen is held at 1 to keep the outline
    // visible.
    painter.setPen(QPen(QColor(0x12, 0x2a, 0x5e), qMax<qreal>(1, unit)));
    painter.setBrush(fill);
    painter.drawPath(outline);

    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    corner.closeSubpath();
    painter.setBrush(QColor(0xc9, 0xdc, 0xf5));
    painter.drawPath(corner);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Size 16 gives 9.6, rounded to 10; the lower bound is there because setPixelSize does not
    // accept zero.
    font.setPixelSize(qMax(1, qRound(24 * unit)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Only the top edge moves, by 4 units, which lowers the centred letter by 2.
    painter.drawText(sheet.adjusted(0, 4 * unit, 0, 0), Qt::AlignCenter, QStringLiteral("Q"));
    return pixmap;
}

QIcon quorvelBuiltInIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(quorvelPicture(size));
    return icon;
}
