#include "controls/CaptionRows.h"

#include <QAbstractButton>
#include <QLabel>

void applyCaptionRows(QWidget *root, const QString &lngFile, std::initializer_list<CaptionRow> rows)
{
    for (const CaptionRow &row : rows) {
        auto *control = root->findChild<QWidget *>(QString::fromLatin1(row.objectName));
        Q_ASSERT(control);
        const QString text = GetLangCaption(lngFile, row.caption);
        if (row.target == CaptionOf::ToolTip)
            control->setToolTip(text);
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(text);
    }
}
