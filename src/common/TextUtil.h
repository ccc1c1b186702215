#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reversible scrambling of stored passwords: A-Z and 0-9 go through a fixed substitution, then the
// characters of each pair swap places. The table is fixed for good: values already stored can only
// be read back with it. UnscrambleText(ScrambleText(s)) == s for every s.
QString ScrambleText(const QString& text);
QString UnscrambleText(const QString& text);

// Each byte as two upper-case hexadecimal digits.
QString BytesToHex(const QByteArray& bytes);
// Each pair of hexadecimal digits (either case) as one byte; a trailing odd digit is ignored. Empty for
// text shorter than two characters or with a character that is not a hexadecimal digit.
QByteArray HexToBytes(const QString& hex);

// Index of the first item equal to `text` or, with `prefix`, starting with it; -1 when none.
int IndexOfText(const QStringList& list, const QString& text, bool prefix);

// Non-overlapping occurrences of `sought` in `text`, counted from the left; 0 for empty `sought`.
int CountOccurrences(const QString& sought, const QString& text);
