#pragma once

#include <QList>
#include <QString>

// One text label of a display template, as stored in DB/ModelFile/<ID>.TXT. The field names are the
// keys of the file.
struct TDisplayText
{
    int ID = 0;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool WorWarp = false;
    int WorWarpWZCount = 0; // characters per line when breaking; 0 means 10 (see wrapCount())
    QString Text;
    QString FontName;
    int FontSize = 0;
    int FontColor = 0; // Windows colour value: red in the low byte
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool UseShadow = false;
    int ShadowColor = 0;
    int LabelType = 0; // only type 0 is drawn; others are kept as they are
    QString FieldName;
    int DataType = 0;
    bool HShowCenter = false;
    bool HAlign = false;
    bool Selected = false; // design only, never stored

    int wrapCount() const { return WorWarpWZCount > 0 ? WorWarpWZCount : 10; }
    bool operator==(const TDisplayText&) const = default;
};

// Parses the text of a label file: one label per line, "Key=Value<TAB>" fields. A key that does not
// occur reads "0"; booleans are true exactly when "1"; an integer field that does not parse, or holds
// more than a 1024 × 768 page can use (Left, Top, Right, Bottom beyond ±32767, FontSize beyond
// 0…512, WorWarpWZCount beyond 0…9999), fails the whole text (`out` is then left untouched and
// `error` says which line and key).
bool parseLabelText(const QString& text, QList<TDisplayText>& out, QString* error = nullptr);
// The file text of a label list: every field of every label, CR LF after each line.
QString labelFileText(const QList<TDisplayText>& labels);

// Reads a label file (GB18030, or UTF-8 with a BOM). A missing file gives an empty list and success:
// a template without labels is valid, and the caller decides what a missing file means.
bool loadLabelFile(const QString& path, QList<TDisplayText>& out, QString* error = nullptr);
// Writes the label list in GB18030 with CR LF line ends.
bool saveLabelFile(const QString& path, const QList<TDisplayText>& labels);
