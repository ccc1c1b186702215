#pragma once

#include "data/RowSet.h"
#include "display/LabelFile.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// A display template is its TFaceModel row, the background DB/ModelFile/<ID>.JPG and the labels
// DB/ModelFile/<ID>.TXT. This is the one place that reads and writes them; the audience window and the
// designer only draw.

struct DisplayTemplateRow
{
    qint64 id = -1;
    QString name;            // ModelName
    int type = 0;            // ModelType, the category
    bool includePic = false; // IncludePIC
    QRect picArea;           // PICLeft, PICTop, PICWidth, PICHeight of the full-size page
};

namespace DisplayTemplateStore {

// DB/ModelFile/<ID><ext> (".JPG", ".TXT"), an existing file found whatever the case of its name.
QString filePath(qint64 id, const char* ext);

// The row of template `id`. False when the query fails; otherwise `found` says whether there is such a
// row, and `out` holds it when there is.
bool loadRow(qint64 id, DisplayTemplateRow& out, bool& found);

enum class Background
{
    None,      // no background file: whatever was shown before stays
    Unchanged, // the file is the one `cacheKey` names; `out` untouched
    Loaded,    // `out` holds it (and `cacheKey` names it)
    Broken,    // the file is there but is no JPEG picture
};
// The template's background. With `cacheKey`, a file that has not changed since the key was set is not
// decoded again: price updates reload the same template many times a minute.
Background loadBackground(qint64 id, QImage& out, QString* cacheKey = nullptr);

// The labels; a template without a label file has none. False (with `out` untouched) when the file
// cannot be read or is broken.
bool loadLabels(qint64 id, QList<TDisplayText>& out);

// Every template, or those of category `modelType`, by category and name (all TFaceModel columns).
bool list(RowSet& out, int modelType = -1);
// The first template by category, 0 when there is none: what the room sees when it opens.
qint64 firstTemplateId();

// Stores the row (inserted when row.id < 0; row.id then holds its ID), the background (when not null)
// and the labels together: the files are written whole beside the old ones, the row is committed,
// then the new files replace the old. Any failure before the commit leaves row and files as they were.
// False with the reason in `error`.
bool save(DisplayTemplateRow& row, const QImage& background, const QList<TDisplayText>& labels,
          QString* error = nullptr);

// Removes the row, then its files. False when the row cannot be deleted; the files then stay. Files
// left behind by a failed removal are harmless, as template IDs are never reused.
bool remove(qint64 id);

} // namespace DisplayTemplateStore
