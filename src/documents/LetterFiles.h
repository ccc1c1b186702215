#pragma once

#include "documents/LetterTemplates.h"

#include <QList>
#include <QString>

class QTextDocument;

// The generated letters: one file per record, named by the record's ID, in the stored document format:
// DB/HighPriceDoc/<bid ID>.RVF, DB/SaleEnDoc/<result ID>.RVF, DB/RegisterEnDoc/<registration ID>.RVF,
// DB/ServerCustDoc/<result ID>.RVF.
//
// A name by ID alone could hand a new record the letter of an old one (a head office's rows downloaded
// over local ones, a database replaced under its folders). So each letter also carries its record's
// stamp (the ID with the fields that never change after the row is written); a file whose stamp is not
// the record's is not that record's letter and opens as missing.
namespace LetterFiles {

using Kind = LetterTemplates::Kind;

QString folder(Kind kind); // absolute, in the application folder
QString path(Kind kind, qint64 id);

// The record's stamp as read now; empty when the record is not there or cannot be read.
QString recordStamp(Kind kind, qint64 id);

enum class Load
{
    Missing, // no file, or a file of another record
    Loaded,
    Unreadable, // a file of this record that is not a stored document
};
Load load(QTextDocument& doc, Kind kind, qint64 id, const QString& stamp);
// True when the record has a letter (a file with its stamp, or one without any stamp).
bool exists(Kind kind, qint64 id, const QString& stamp);

// Written whole to a temporary name and renamed: a failed save keeps the previous letter.
bool save(const QTextDocument& doc, Kind kind, qint64 id, const QString& stamp, QString* error = nullptr);

// The letters of records that are being deleted. False when a file could not be removed.
bool removeLetter(Kind kind, qint64 id);
bool removeBidLetters(const QList<qint64>& bidIds);
bool removeResultLetters(qint64 resultId); // the sale confirmation and the service-fee sheet
// Every letter of every kind: for when all bids, results and registrations go at once.
bool removeAllLetters();

} // namespace LetterFiles
