#pragma once

// The catalogue as the Templates page shows it, to compare two files that
// hold the same catalogue whatever the order of their keys.

#include "catalogue/CatalogueStore.h"

#include <QStringList>

// The standard development type, then every development type in list order
// with its comment and entries ("name|comment|type#file,...").
inline QStringList cataloguePicture(const CatalogueStore &store)
{
    QStringList lines{QStringLiteral("standard: ") + store.standardDevType()};
    for (const QString &name : store.listOrder()) {
        QStringList entries;
        for (const TemplateEntry &entry : store.entries(name))
            entries.append(entry.type + QLatin1Char('#') + entry.file);
        lines.append(name + QLatin1Char('|') + store.comment(name) + QLatin1Char('|') + entries.join(QLatin1Char(',')));
    }
    return lines;
}
