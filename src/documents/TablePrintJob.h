#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the table printer prints: a title, one or more header rows, data rows of text cells and an
// optional footer row. Lists fill it cell by cell the way they would fill a printing control, so
// every list on screen goes to paper through the same one layout.
class TablePrintJob
{
public:
    enum Alignment
    {
        AlignLeft = 0,
        AlignCenter = 1,
        AlignRight = 2
    };

    // One merged header cell, in header-row and column indexes (both ends inclusive).
    struct HeaderSpan
    {
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
        QString text;
        bool operator==(const HeaderSpan&) const = default;
    };

    QString title;
    int rowHeight = 16; // the grid's row height in screen pixels: the least height of a printed row

    void setColumnCount(int count);
    int columnCount() const { return int(m_widths.size()); }
    void setColumnWidth(int column, int pixels); // 0 hides the column on paper
    int columnWidth(int column) const;
    void setColumnAlignment(int column, int code); // AlignLeft / AlignCenter / AlignRight
    int columnAlignment(int column) const;
    bool isColumnVisible(int column) const { return columnWidth(column) > 0; }
    QList<int> visibleColumns() const;
    int visibleWidth() const; // sum of the widths of the printed columns, in pixels

    void setHeaderRowCount(int count); // at least 1; keeps the texts already set
    int headerRowCount() const { return m_headerRows; }
    void setHeaderCell(int column, int row, const QString& text);
    QString headerCell(int column, int row) const;
    // Splits every caption at "|" over as many header rows as the longest caption needs.
    void setCaptions(const QStringList& captions);

    void setDataRowCount(int count);
    int dataRowCount() const { return int(m_rows.size()); }
    void setDataCell(int column, int row, const QString& text);
    QString dataCell(int column, int row) const;

    void setFooterShown(bool shown);
    bool hasFooter() const { return m_footerShown; }
    void setFooterCell(int column, const QString& text); // also shows the footer
    QString footerCell(int column) const;

    // The header cells to draw: within one header row, adjacent printed columns whose texts agree
    // from the top row down form one group cell, as long as a further caption level follows below
    // them; a column's own caption is never joined with its neighbour's. Then a cell joins the one
    // below it when both cover the same columns with the same text ("成交", "单价", "单价" prints
    // "单价" once over the two lower rows). Hidden columns are left out.
    QList<HeaderSpan> headerSpans() const;

    // The number of header rows the captions need: one more than the most "|" in any caption.
    static int headerRowCountFor(const QStringList& captions);
    // The caption's part for each of `rows` header rows; the last part fills the remaining rows.
    static QStringList splitCaption(const QString& caption, int rows);

    // A text grid whose row 0 holds the headings and whose further rows are the data, as they stand.
    // `widths` and `alignments` are per column; missing entries read as 64 pixels and left.
    static TablePrintJob fromTextGrid(const QString& title, const QList<QStringList>& cells, const QList<int>& widths,
                                      const QList<int>& alignments, int rowHeight);

private:
    static QString cellOf(const QStringList& row, int column);
    bool hasColumn(int column) const { return column >= 0 && column < columnCount(); }

    QList<int> m_widths;
    QList<int> m_alignments;
    int m_headerRows = 1;
    QList<QStringList> m_headers; // [header row][column]
    QList<QStringList> m_rows;    // [data row][column]
    QStringList m_footer;
    bool m_footerShown = false;
};
