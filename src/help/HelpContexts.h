#pragma once

#include <QWidget>

// The help context numbers of the window's pages and buttons; F1 shows the
// topic of the focused control's nearest number.
namespace HelpContext {
constexpr int OkButton = 1;
constexpr int HelpButton = 2;
constexpr int TemplatesPage = 9100;
constexpr int OptionsPage = 9200;
constexpr int EditorPage = 9300;
} // namespace HelpContext

// The widget property that holds a widget's help context number.
inline constexpr const char *HelpContextProperty = "helpContext";

// The help context number of the widget or its nearest enclosing widget
// that has one; 0 when none has.
inline int helpContextOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(HelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}
