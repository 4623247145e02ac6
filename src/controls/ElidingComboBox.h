#pragma once

#include <QComboBox>

// A drop-down list for long items: the closed box and the open list show an
// item that does not fit with its middle left out, and the box's tooltip
// holds the current item whole.
class ElidingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidingComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
