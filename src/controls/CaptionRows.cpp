/*
 * Indexes the controls below a root widget by object name, then sets each row's text or tooltip
 * from the index.
 */
#include "controls/CaptionRows.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>

void applyCaptionRows(QWidget *root, const QString &lngFile, std::initializer_list<CaptionRow> rows)
{
    // One walk over the controls, not one search of the tree a row.
    QHash<QString, QWidget *> byName;
    // Where two controls share a name, the one visited last is kept; root itself is not among
    // them.
    for (QWidget *control : root->findChildren<QWidget *>())
        byName.insert(control->objectName(), control);
    for (const CaptionRow &row : rows) {
        QWidget *control = byName.value(QString::fromLatin1(row.objectName));
        Q_ASSERT(control);
        const QString text = captionText(lngFile, row.caption);
        // A text row whose control is neither a label nor a button changes nothing.
        if (row.target == CaptionOf::ToolTip)
            control->setToolTip(text);
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(text);
    }
}
