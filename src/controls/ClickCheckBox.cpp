#include "ClickCheckBox.h"

ClickCheckBox::ClickCheckBox(QWidget *parent) : QCheckBox(parent) {}

void ClickCheckBox::setCheckedByCode(bool checked) { setChecked(checked); }
