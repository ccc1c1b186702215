/*
 * Moves documents between Qt and word-processor formats by passing files through a LibreOffice
 * process in a temporary folder. Exporting writes an ODT there, has run() convert it and then
 * moves the result over the target path; a target that is itself ODT skips LibreOffice. Importing
 * goes the other way: the source is copied in, converted to HTML, loaded into a scratch document,
 * and reaches the caller's document only at the end. Each QTemporaryDir must outlive the use of
 * its files, since its destructor deletes the folder. The conversion blocks the calling thread.
 */
#include "documents/OfficeConvert.h"

#include "documents/RichTextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace OfficeConvert {

namespace {

constexpr int kTimeoutMs = 120000;

// Returns false in every case, so a caller can record the reason and leave in one statement;
// `error` may be null.
bool failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The output filter LibreOffice writes each suffix with.
QString filterFor(const QString& suffix)
{
    if (suffix == QLatin1String("rtf"))
        return QStringLiteral("rtf:Rich Text Format");
    if (suffix == QLatin1String("doc"))
        return QStringLiteral("doc:MS Word 97");
    if (suffix == QLatin1String("html"))
        return QStringLiteral("html:HTML (StarWriter)");
    // An empty result marks a suffix that cannot be written, which exportDocument uses as its
    // format check.
    return {};
}

// Converts `input` (inside `work`) to `suffix`; the result lies in work/out.
bool run(const QTemporaryDir& work, const QString& input, const QString& suffix, QString& output, QString* error)
{
    const QString soffice = program();
    if (soffice.isEmpty())
        return failed(error, QStringLiteral("LibreOffice is not installed"));
    const QString outDir = work.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    // The profile has to be given as a URL, so the path is fully encoded: a space in it becomes
    // %20. A separate profile also keeps the command from being handed to a LibreOffice that is
    // already running.
    const QStringList args{
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--convert-to"),
        filterFor(suffix),
        QStringLiteral("--outdir"),
        outDir,
        input,
    };
    QProcess process;
    // Error output is merged in, so that readAll() below can put it into the failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, args);
    if (!process.waitForStarted())
        return failed(error, process.errorString());
    // Waits two minutes at most. After kill() the second wait lets the process end before the
    // QProcess object is destroyed.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return failed(error, QStringLiteral("LibreOffice did not finish"));
    }
    // LibreOffice keeps the base name and changes the suffix: document.odt converted to rtf
    // becomes out/document.rtf. The exit code alone does not prove that a file was written, so its
    // existence is checked too.
    output = QDir(outDir).filePath(QFileInfo(input).completeBaseName() + QLatin1Char('.') + suffix);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo::exists(output))
        return failed(error, QStringLiteral("LibreOffice could not convert the file: ") +
                                 QString::fromLocal8Bit(process.readAll()).trimmed());
    return true;
}

// Replaces `target` with `source`; the old file stays when the copy fails.
bool replaceFile(const QString& source, const QString& target, QString* error)
{
    const QString temp = target + QStringLiteral(".part");
    // QFile::copy and QFile::rename both refuse to overwrite, so a leftover .part file and later
    // the old target are removed first. The .part file lies beside the target, which keeps the
    // rename within one folder.
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        return failed(error, QStringLiteral("cannot write ") + temp);
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        return failed(error, QStringLiteral("cannot write ") + target);
    }
    return true;
}

} // namespace

QString program()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool exportDocument(const QTextDocument& doc, const QString& path, QString* error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("odt")) {
        if (!RichDocument::exportOdt(doc, path))
            return failed(error, QStringLiteral("cannot write ") + path);
        return true;
    }
    // "html" has a filter for the import's sake only, so it is turned down here along with
    // suffixes that have none, such as docx.
    if (filterFor(suffix).isEmpty() || suffix == QLatin1String("html"))
        return failed(error, QStringLiteral("unknown format ") + suffix);
    QTemporaryDir work;
    if (!work.isValid())
        return failed(error, QStringLiteral("no temporary folder"));
    const QString odt = work.filePath(QStringLiteral("document.odt"));
    if (!RichDocument::exportOdt(doc, odt))
        return failed(error, QStringLiteral("cannot write ") + odt);
    QString output;
    return run(work, odt, suffix, output, error) && replaceFile(output, path, error);
}

bool importDocument(QTextDocument& doc, const QString& path, QString* error)
{
    QTemporaryDir work;
    if (!work.isValid())
        return failed(error, QStringLiteral("no temporary folder"));
    // A copy under a plain name: LibreOffice names its output after the input.
    const QString input = work.filePath(QStringLiteral("document.") + QFileInfo(path).suffix().toLower());
    if (!QFile::copy(path, input))
        return failed(error, QStringLiteral("cannot read ") + path);
    QString output;
    if (!run(work, input, QStringLiteral("html"), output, error))
        return false;
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return failed(error, QStringLiteral("cannot read ") + output);
    // Loading into a scratch document keeps `doc` untouched while a step can still fail. The
    // pictures must be embedded before `work` is destroyed, because the converted page refers to
    // files in it.
    QTextDocument loaded;
    // Its pictures lie next to the page; they are taken into the document.
    loaded.setBaseUrl(QUrl::fromLocalFile(QFileInfo(output).absolutePath() + QLatin1Char('/')));
    if (!RichDocument::fromStoredHtml(loaded, QString::fromUtf8(file.readAll())))
        return failed(error, QStringLiteral("not a document: ") + path);
    RichDocument::embedImages(loaded);
    loaded.setBaseUrl(QUrl());
    RichDocument::fromStoredHtml(doc, RichDocument::toStoredHtml(loaded));
    return true;
}

} // namespace OfficeConvert
