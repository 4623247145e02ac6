#pragma once

#include "catalogue/LoadedSettings.h"
#include "catalogue/TemplateRendering.h"

#include <QString>

// A template file read from disk and filled in, as the template view shows
// it and as every way out of the program hands it on.

// Limits that keep the view from freezing the window while it lays a
// template out: the time grows with the number of lines and with the length
// of the lines it shows. Larger templates are refused.
inline constexpr qint64 MaxTemplateBytes = 1024 * 1024;
inline constexpr qsizetype MaxTemplateLines = 30000;
inline constexpr qsizetype MaxTemplateLineLength = 65536;

struct RenderedTemplate {
    QString text; // LF line breaks
    qsizetype longestLine = 0;
};

// The absolute path of an entry's template file in the template folder.
QString templateFileLocation(const QString &templateDir, const QString &fileName);

// Whether an entry's file name climbs out of the template folder: a ".."
// ("\" read as "/") that leads above the folder, as in "../x" or
// "a/../../x". The name alone decides, so that a shared catalogue cannot
// reach a file elsewhere; a symbolic link in the template folder is the
// folder owner's choice and is followed. A name starting with "/" stays in
// the folder ("Template//x"); with an empty template folder names are taken
// as they stand, absolute ones included.
bool leavesTemplateFolder(const QString &fileName);

// The values the placeholders take now: the author data and switches of the
// settings file, today's date and the current time as given.
TemplateValues currentTemplateValues(const QString &iniFileName, const QString &date, const QString &time);

// Reads the template file and fills in its placeholders. Throws FileError
// naming the file and the problem when it cannot be read or is too large to
// show.
RenderedTemplate renderTemplateFile(const QString &path, const TemplateValues &values);

// Why an entry has no text to give.
enum class EntryTextProblem {
    None,
    NoFile,                // the entry names no template file
    NotFound,              // nothing of that name is there
    NotAFile,              // a folder, a FIFO or a device stands in its place
    OutsideTemplateFolder, // the name climbs out of the template folder (see leavesTemplateFolder)
    Unreadable,            // it cannot be read or is too large to show (error says why)
};

// An entry's template filled in at one moment, or why it cannot be.
struct EntryText {
    QString text; // LF line breaks; empty unless problem is None
    QString path; // the template file's absolute path
    EntryTextProblem problem = EntryTextProblem::None;
    QString error; // for Unreadable: the reason, naming the file
    bool ok() const { return problem == EntryTextProblem::None; }
};

// The filled-in text of the entry whose template file is templateFile, with
// the author data of the loaded settings and the date and time given. The
// one way every part of the program renders an entry.
EntryText renderEntry(const LoadedSettings &loaded, const QString &templateFile, const QString &date,
                      const QString &time);
