#pragma once

// Small helpers that build the forms' controls under their object names.

#include <QString>

#include <functional>
#include <initializer_list>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A push button as wide as its caption needs.
QPushButton *button(const char *name, const QString &caption = {});
QLabel *label(const char *name, const QString &caption = {});
QLineEdit *edit(const char *name);
// A text view that only the program writes to: the system's fixed-width font,
// lines unwrapped, tab stops every TextViewTabColumns character widths,
// enabled so that it reads in the normal text colour and scrolls, yet taking
// neither the focus nor typed input.
constexpr int TextViewTabColumns = 8;
QPlainTextEdit *textView(const char *name);
// The widgets one under the other, with the free space below them.
QVBoxLayout *column(std::initializer_list<QWidget *> widgets);
void makeHeading(QLabel *heading);
// Calls onClick when the watched widget is clicked with the left button.
void onLeftClick(QWidget *watched, std::function<void()> onClick);
