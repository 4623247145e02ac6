#pragma once

// The editor's files without widgets: reading a file into text the editor
// can show, writing text back in the file's own encoding and line breaks,
// and saving with a backup so that no content is ever lost.

#include "core/ini/IniDisk.h"
#include "core/text/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

enum class LineBreaks { CrLf, Lf };

// A file's text with LF line breaks, and how the file was written.
struct EditorText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreaks lineBreaks = LineBreaks::CrLf;
    // The file as it was read: the stamp of the descriptor the bytes came
    // from, and the bytes where a later change could keep that stamp.
    FileContent onDisk;
};

// Limits that keep the editor from freezing the window while it lays a file
// out. On the 2-core test machine loading took about 10 microseconds a line
// plus 0.3 seconds a megabyte (400,000 lines: 2.5 s, 8 MB of 40-character
// lines: 4 s, 2 million lines: 37 s), and each key typed into a line of
// 65,536 characters 0.3 s (400,000 characters: 1.7 s).
constexpr qint64 MaxEditorFileBytes = 8 * 1024 * 1024;
constexpr qsizetype MaxEditorLines = 400000;
constexpr qsizetype MaxEditorLineLength = 65536;

// The text of a file, as UTF-8 when it is valid UTF-8, else as Windows-1252.
// Throws FileError naming the file when it cannot be read, holds NUL bytes
// (it is no text file) or is too large to edit.
EditorText readEditorFile(const QString &path);

// The text as the file's bytes: encoded as it was read (text that
// Windows-1252 cannot hold makes the file UTF-8, which usedEncoding tells),
// each line break (LF, or a paragraph separator as a text document holds
// it) written CR LF unless the file had LF alone.
QByteArray editorFileBytes(QStringView text, TextEncoding encoding, LineBreaks lineBreaks,
                           TextEncoding *usedEncoding = nullptr);

// The last part of a path: the file's name without its folder.
QString fileNamePart(const QString &path);

// The file's path with backupExtension added to its whole name ("a.h" ->
// "a.h.bak"), so that files that differ only in their extension never share
// a backup.
QString backupNameOf(const QString &path, const QString &backupExtension);

// Whether saving path may make backupPath its backup. An earlier backup of
// the file is recognised by its name alone: backupNameOf gives every file a
// name of its own, so a regular file under that name (not a link) is taken
// for one. Anything else under that name is refused, as is a name that the
// backup extension leads out of the file's folder, or that is the file
// itself or one of filesInUse (the settings and language file), reached by
// any name. Nothing is refused when the file does not exist: it gets no
// backup then.
bool mayTakeBackup(const QString &path, const QString &backupPath, const QStringList &filesInUse);

// Makes the file's present content its backup under backupPath, replacing
// an older backup in one step. Does nothing when the file is missing or
// backupPath is empty; a failure leaves the older backup and is not reported.
void backUpEditorFile(const QString &path, const QString &backupPath);

// Writes the bytes under path without ever losing content: a temporary file
// in the same folder is written and flushed first, then the present file
// becomes the backup (see backUpEditorFile) and the new one takes its name.
// A file that a new one cannot stand in for (its folder takes no new file
// from us, it has other names, or a new file could not keep its owner and
// group) is written over its own content instead, once a copy of that
// content is flushed to the backup (in its folder only as an earlier backup
// overwritten). A symbolic link stays a link and the file it points to gets
// the bytes; the file keeps its permissions. Throws FileError naming the
// file and the reason; the file and its older backup are then as they were,
// except where writing over the file failed half way: its old content is in
// the backup then, as the message says.
// The save takes the lock that the settings engine takes for its writes to
// files of that folder. With planned (the file as the editor read or last
// saved it), the file is replaced only while it is still that file, checked
// right before the replacement; nothing, with nothing written, when another
// writer changed it meanwhile. Else the file as it is once saved.
std::optional<FileContent> saveEditorFile(const QString &path, const QByteArray &bytes, const QString &backupPath,
                                          const FileContent *planned = nullptr);

// A new file holding one empty line (CR LF). False when it cannot be made,
// also when something of that name exists (it is never truncated).
// Throws FileError when the line cannot be written.
bool createEmptyEditorFile(const QString &path);
