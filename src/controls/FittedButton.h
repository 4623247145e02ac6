#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>

// A button as wide as its caption needs. The style's own minimum width
// (80 pixels in Fusion) would not leave room for the pages' many short
// buttons at the window's design size; translated captions still fit.
class FittedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QSize m_hint;
    mutable QString m_hintText;
};
