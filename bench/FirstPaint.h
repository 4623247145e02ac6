#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Notes the first paint of the watched window; clear seen to watch for the
// next one.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) { window->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(object, event);
    }
};
