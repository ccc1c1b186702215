#pragma once

#include <QString>

// Puts a finished file in place of `target`: flushes it to disk, then renames it over the target in one
// step (an existing target is replaced whole, never half-written), then flushes the folder entry.
bool replaceFileDurably(const QString& finished, const QString& target, QString* error = nullptr);
