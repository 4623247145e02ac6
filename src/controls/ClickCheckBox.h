#pragma once

#include <QCheckBox>

// A check box whose change by code raises click() as a user click does;
// a user click (mouse or Space) raises it too.
class ClickCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ClickCheckBox(QWidget *parent = nullptr);

    // Sets the state; when it changes, click() follows.
    void setCheckedByCode(bool checked);

signals:
    void click();
};
