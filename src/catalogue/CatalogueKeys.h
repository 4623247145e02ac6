#pragma once

// Where the catalogue lies in the settings file: section "DevTypes" lists the
// development types ("Number", "Standard", "DevType1"..), and each
// development type's section holds its "Comment", "Number" and "Template1"..

#include "core/Numbers.h"

#include <QString>
#include <QStringList>

inline const QString DevTypesSection = QStringLiteral("DevTypes");
inline const QString NumberKey = QStringLiteral("Number");
inline const QString StandardKey = QStringLiteral("Standard");
inline const QString CommentKey = QStringLiteral("Comment");

inline QString devTypeKey(qint32 k)
{
    return QStringLiteral("DevType") + decimalText(k);
}

inline QString templateKey(qint32 r)
{
    return QStringLiteral("Template") + decimalText(r);
}

// The sections that reading one development type's entries needs.
inline QStringList sectionsOfDevType(const QString &devType)
{
    return {DevTypesSection, devType};
}
