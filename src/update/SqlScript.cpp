/*
 * Cuts a script file into GO-separated batches in memory and runs them in order on the caller's
 * connection, stopping at the first failure.
 */
#include "update/SqlScript.h"

#include "data/DbBuilder.h"
#include "update/UpdateList.h"

QStringList SplitGoBatches(const QStringList& lines)
{
    QStringList batches;
    QString batch;
    const auto send = [&] {
        if (!batch.trimmed().isEmpty())
            batches << batch;
        batch.clear();
    };
    for (const QString& line : lines) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            send();
            continue;
        }
        batch += line + QStringLiteral("\r\n");
    }
    // The last batch has no closing GO: for the lines A, GO, B the loop has sent A, and B goes out
    // here.
    send();
    return batches;
}

bool ExeASQLFile(const QString& file, const QSqlDatabase& db, QString* error)
{
    QStringList lines;
    if (!UpdateList::read(file, &lines)) {
        if (error)
            *error = QStringLiteral("无法读取脚本文件");
        return false;
    }
    const QStringList batches = SplitGoBatches(lines);
    for (const QString& batch : batches) {
        if (!DbBuilder::runSqlScript(db, batch, error))
            return false;
    }
    return true;
}
