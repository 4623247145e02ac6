/*
 * Joins user clicks and state changes made by code into the one signal click().
 */
#include "controls/ClickCheckBox.h"

ClickCheckBox::ClickCheckBox(QWidget *parent) : QCheckBox(parent)
{
    connect(this, &QCheckBox::clicked, this, &ClickCheckBox::click);
}

void ClickCheckBox::setCheckedByCode(bool checked)
{
    if (checked == isChecked())
        return;
    // setChecked does not emit clicked, so click() has to be raised here.
    setChecked(checked);
    emit click();
}
