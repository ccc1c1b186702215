#pragma once

#include "display/DisplayUpdate.h"

#include <QString>

// The one-line hand-off files of "DisplayWork/" besides a display update: FJID.txt (an attachment
// picture), FJDocID.txt (an attachment document), PMCG.txt (the results table's announcement), and
// between the registration editor and the paddle self-selection screen DisplayWork.Txt (an
// announcement ID, or "INIT" for the idle screen) and HPSelected.txt (the paddle chosen). Each is
// written whole under a temporary name and renamed, GB18030 with CR LF.

inline constexpr const char* kAttachmentPictureFile = "FJID.txt";
inline constexpr const char* kAttachmentDocumentFile = "FJDocID.txt";
inline constexpr const char* kResultsTableFile = "PMCG.txt";
inline constexpr const char* kSelfSelectionFile = "DisplayWork.Txt";
inline constexpr const char* kSelectedPaddleFile = "HPSelected.txt";

// Writes `value` as the one line of `fileName` in `folder` (created when missing).
bool writeHandOffLine(const QString& folder, const QString& fileName, const QString& value);
bool writeHandOffLine(const QString& fileName, const QString& value); // into displayWorkFolder()

// The first line of a hand-off file, only when the file is complete: readable, not empty and ending
// with its line break. False (the file left alone, to be read on a later poll) otherwise.
bool readHandOffLine(const QString& path, QString& value);
// readHandOffLine of `fileName` in displayWorkFolder(), removing the file once it has been read.
bool takeHandOffLine(const QString& fileName, QString& value);

// The display update of "显示(&S)" in the key-information dialog: template `modelId` for lot `lotId`
// (0 when there is none) with the common values, the lot's sequence number `pmSort`, the main picture
// path and the announcement's and lot's own values. Query failures leave those values empty.
DisplayUpdate keyInfoUpdate(qint64 modelId, qint64 pubId, qint64 lotId, int pmSort, const QString& mainMapFile);
