#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Texts the system keeps "in the ANSI code page": GB18030 (a superset of GBK / code page 936), so the
// files stay readable by the Chinese Windows tools that exchange them.

QByteArray encodeGb18030(QStringView text);
QString decodeGb18030(QByteArrayView bytes); // invalid sequences become U+FFFD

// Reads a whole text file: GB18030, or UTF-8 when it starts with a UTF-8 byte-order mark. CR LF line
// breaks come back as "\n". False (and `out` untouched) when the file cannot be read.
bool readAnsiTextFile(const QString& path, QString* out);
// A hand-off file's lines, only when it is complete: readable and ending with a line break (every
// writer terminates its last line, so text after the last break is a write in progress). An empty
// file is not complete. False leaves `lines` untouched.
bool readCompleteAnsiLines(const QString& path, QStringList& lines);

// The bytes of such a file: GB18030 with CR LF line breaks. False when the text cannot be encoded.
bool ansiFileBytes(const QString& text, QByteArray& bytes);
// Writes the text in GB18030 with CR LF line breaks. The file is written whole under a temporary name
// and renamed over the target, so a reader polling for it never sees half a file.
bool writeAnsiTextFile(const QString& path, const QString& text);
// The same text written for another program part to pick up and delete (display hand-off files):
// whole under a temporary name in the same folder, the old file removed, then renamed into place, so
// a reader on the writer's thread sees the old file or the new one, never half of one. Not synced to disk: the file is consumed at once
// and has no value after a crash, while a sync would cost the floor milliseconds per bid.
bool writeAnsiHandOffFile(const QString& path, const QString& text);
