/*
 * Turns a workbook back into a map from cell reference to text and number format, so that a test
 * can check what was written. The parts are pulled out of the zip archive with libzip and parsed
 * in order: shared strings and styles first, because sheet cells refer to both by index, then the
 * sheet itself. A missing sheet makes the read fail.
 */
#pragma once

// Reads back the first worksheet of an .xlsx file the program wrote: every cell's text (the shared
// string, or the number as written) and the number format of number cells.

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>

namespace {

// Returns the unpacked bytes of one entry, or an empty array when the archive or the entry can't
// be opened or the read comes up short.
QByteArray zipEntry(const QString& archive, const char* name)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// The first worksheet of a written workbook, read back cell by cell.
struct Workbook
{
    struct Cell
    {
        bool number = false;
        QString text; // the string, or the number as written
        QString numberFormat;
    };
    QHash<QString, Cell> cells; // "A1" -> cell
    int maxRow = 0;

    // Cells are added without clearing earlier ones, so use a new Workbook for each file.
    bool read(const QString& path)
    {
        const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
        if (sheet.isEmpty())
            return false;
        QStringList shared;
        QXmlStreamReader ss(zipEntry(path, "xl/sharedStrings.xml"));
        while (!ss.atEnd()) {
            // One list item per si element keeps the positions equal to the indexes used by cells;
            // a string split into several t runs is joined.
            if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("si"))
                shared << QString();
            else if (ss.isStartElement() && ss.name() == QLatin1String("t"))
                shared.last() += ss.readElementText();
        }
        QHash<int, QString> formatCodes; // numFmtId -> code (custom ones only)
        QList<int> xfFormats;            // cell style index -> numFmtId
        QXmlStreamReader st(zipEntry(path, "xl/styles.xml"));
        // Cells index the xf entries of cellXfs only; xf elements also occur in cellStyleXfs, and
        // counting those would shift each index.
        bool inCellXfs = false;
        while (!st.atEnd()) {
            st.readNext();
            if (st.isStartElement() && st.name() == QLatin1String("numFmt"))
                formatCodes.insert(st.attributes().value(QLatin1String("numFmtId")).toInt(),
                                   st.attributes().value(QLatin1String("formatCode")).toString());
            else if (st.isStartElement() && st.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (st.isEndElement() && st.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && st.isStartElement() && st.name() == QLatin1String("xf"))
                xfFormats << st.attributes().value(QLatin1String("numFmtId")).toInt();
        }
        QXmlStreamReader x(sheet);
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("c"))
                continue;
            const QString ref = x.attributes().value(QLatin1String("r")).toString();
            const QString type = x.attributes().value(QLatin1String("t")).toString();
            // A cell without a style attribute gives 0, the first entry of cellXfs.
            const int style = x.attributes().value(QLatin1String("s")).toInt();
            QString v;
            // The end-of-document test also stops the loop on malformed XML, where the closing tag
            // never comes.
            while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("v"))
                    v = x.readElementText();
            }
            Cell c;
            if (type == QLatin1String("s")) {
                c.text = shared.value(v.toInt());
            } else {
                c.number = true;
                c.text = v;
                // Two lookups: with xfFormats {0, 164}, style 1 gives 164, then the code stored
                // for 164. Built-in formats have no numFmt entry, so their text stays empty.
                c.numberFormat = formatCodes.value(xfFormats.value(style));
            }
            cells.insert(ref, c);
            // The row number follows a single column letter: "B12" gives 12.
            maxRow = std::max(maxRow, QStringView(ref).mid(1).toInt());
        }
        return !x.hasError();
    }
    QString text(const QString& ref) const { return cells.value(ref).text; }
};

} // namespace
