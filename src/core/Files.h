#pragma once

#include <QString>

// True only for an existing regular file; a relative name is taken against
// the current folder.
bool isExistingFile(const QString &name);
// The name made absolute against the current folder, or empty when no such
// file exists. A "\" in the name is a folder separator.
QString locateFile(const QString &name);
