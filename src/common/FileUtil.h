#pragma once

#include <QString>

// Copies every byte of `source` into `target`, creating or overwriting it. On failure returns false,
// removes a partly written target and, when given, puts the file system's reason into `error`.
bool CopyFileByStream(const QString& source, const QString& target, QString* error = nullptr);

// Deletes every file in the folder and, recursively, in its subfolders; the folders themselves stay.
// False when a file could not be deleted (the others are deleted all the same).
bool DeleteFolderFiles(const QString& folder);

// Loads a bitmap and saves it as a JPEG with default quality; false on any error.
bool BmpToJpeg(const QString& bmpPath, const QString& jpegPath);
