#pragma once

// The text of a PDF as pdftotext (poppler-utils, installed by scripts/install-deps) reads it back:
// UTF-8, pages separated by form feeds. Empty when the tool is missing or fails.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline QString pdfToTextTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

inline QString pdfText(const QString& pdf)
{
    const QString tool = pdfToTextTool();
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
