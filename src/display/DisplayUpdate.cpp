/*
 * Passes a display update from writer to reader through two small text files in one folder. The
 * parameters are written first and the file with the IDs last, so its arrival announces a full
 * update. Reading starts from the ID file and fails until both files are complete, and the reader
 * calls removeDisplayUpdate() after applying what it got.
 */
#include "display/DisplayUpdate.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"

#include <QDir>
#include <QFile>

namespace {

const QString kModelFile = QStringLiteral("ModelID.txt");
const QString kParasFile = QStringLiteral("Paras.txt");

QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

bool wholeNumber(const QString& line, qint64& out)
{
    // Blanks around the number are accepted, but an empty line or trailing text makes the
    // conversion fail.
    bool ok = false;
    out = line.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

QString displayWorkFolder()
{
    return Arv::appPath(QStringLiteral("DisplayWork/"));
}

QString displayParamsText(const QList<DisplayParam>& params)
{
    QString text;
    for (const DisplayParam& p : params)
        text += QStringLiteral("[<") + p.name + QStringLiteral(">]=") + p.value + u'\n';
    return text;
}

bool writeDisplayUpdate(const QString& folder, const DisplayUpdate& update)
{
    if (!QDir().mkpath(folder))
        return false;
    // Paras.txt goes first: the reader starts from ModelID.txt and takes Paras.txt with it.
    if (!writeAnsiHandOffFile(inFolder(folder, kParasFile), displayParamsText(update.params)))
        return false;
    const QString model = QString::number(update.modelId) + u'\n' + QString::number(update.lotId) + u'\n';
    return writeAnsiHandOffFile(inFolder(folder, kModelFile), model);
}

bool writeDisplayUpdate(const DisplayUpdate& update)
{
    return writeDisplayUpdate(displayWorkFolder(), update);
}

bool readDisplayUpdate(const QString& folder, DisplayUpdateRead& out)
{
    QStringList modelLines;
    // The first line is the template ID and the second the lot ID; further lines are ignored.
    if (!readCompleteAnsiLines(inFolder(folder, kModelFile), modelLines) || modelLines.size() < 2)
        return false;
    qint64 modelId = 0;
    qint64 lotId = 0;
    if (!wholeNumber(modelLines[0], modelId) || !wholeNumber(modelLines[1], lotId))
        return false;
    QStringList lines;
    if (!readCompleteAnsiLines(inFolder(folder, kParasFile), lines))
        return false;

    DisplayUpdateRead read;
    read.modelId = modelId;
    read.lotId = lotId;
    for (const QString& line : std::as_const(lines)) {
        // Splitting at the first "=" lets a value contain more of them: "[<A>]=x=y" gives the key
        // "A" and the value "x=y".
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        QString key = line.left(eq);
        if (key.startsWith(QStringLiteral("[<")) && key.endsWith(QStringLiteral(">]")))
            key = key.mid(2, key.size() - 4);
        read.params.append({key, line.mid(eq + 1)});
    }
    read.lines = std::move(lines);
    out = std::move(read);
    return true;
}

void removeDisplayUpdate(const QString& folder)
{
    // The ID file goes first, so a poll between the two removals finds no update to start from.
    QFile::remove(inFolder(folder, kModelFile));
    QFile::remove(inFolder(folder, kParasFile));
}
