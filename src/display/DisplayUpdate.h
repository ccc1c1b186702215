#pragma once

#include <QList>
#include <QString>

// A display update: what the floor hands to the projection through the folder "DisplayWork/".
// Paras.txt holds one "[<" + name + ">]=" + value line per placeholder, in the order given (a name
// may come more than once); ModelID.txt holds the template ID and the lot ID. Both are GB18030 with
// CR LF, every line ends with its line break, and each file is written whole under a temporary name
// in the same folder and renamed into place, Paras.txt first.

struct DisplayParam
{
    QString name; // without "[<" and ">]"
    QString value;
};

struct DisplayUpdate
{
    qint64 modelId = 0; // TFaceModel.ID
    qint64 lotId = 0;   // TRes.ID, 0 when none
    QList<DisplayParam> params;

    DisplayUpdate& add(const QString& name, const QString& value)
    {
        params.append({name, value});
        return *this;
    }
};

// The application's "DisplayWork/" folder.
QString displayWorkFolder();

// The text of Paras.txt for the parameters ("[<name>]=value" lines, "\n" breaks).
QString displayParamsText(const QList<DisplayParam>& params);

// Writes Paras.txt, then ModelID.txt, into `folder` (created when missing). False when either file
// cannot be written; the floor then shows "存储临时数据文件发生错误！".
bool writeDisplayUpdate(const QString& folder, const DisplayUpdate& update);
bool writeDisplayUpdate(const DisplayUpdate& update); // into displayWorkFolder()

// What the projection reads back. `lines` are the lines of Paras.txt as they stand; `params` splits
// each at its first "=" (the key keeps its "[<" ">]" marks stripped; a line without "=" is skipped).
struct DisplayUpdateRead
{
    qint64 modelId = 0;
    qint64 lotId = 0;
    QStringList lines;
    QList<DisplayParam> params;
};

// Reads both files of `folder` only when both are complete: ModelID.txt with two whole numbers on
// terminated lines, Paras.txt not empty and ending with its line break. Returns false and leaves the
// files alone when either is missing, half-written, empty or unreadable; the caller polls again. The
// files are not removed here: the projection removes them (removeDisplayUpdate) once it has applied
// them.
bool readDisplayUpdate(const QString& folder, DisplayUpdateRead& out);
void removeDisplayUpdate(const QString& folder);
