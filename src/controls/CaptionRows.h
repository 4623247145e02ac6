#pragma once

#include "language/CaptionTable.h"

#include <initializer_list>

class QWidget;

// Where a caption goes on its control.
enum class CaptionOf { Text, ToolTip };

// A control, by its object name, and the caption it shows.
struct CaptionRow {
    const char *objectName;
    const LanguageCaption &caption;
    CaptionOf target = CaptionOf::Text;
};

// Gives each control below root its caption from the language file: the text
// of a label or button, or the tooltip.
void applyCaptionRows(QWidget *root, const QString &lngFile, std::initializer_list<CaptionRow> rows);
