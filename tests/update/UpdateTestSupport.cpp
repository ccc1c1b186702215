#include "UpdateTestSupport.h"

#include "platform/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {

// Blocks until the program ends, for at most two minutes, and succeeds only on a normal exit with
// code 0.
bool runTool(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    // Error text joins standard output, so the one readAll() below also yields the reason for a
    // failure.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        qWarning("cannot start %s", qPrintable(program));
        return false;
    }
    // Closes the tool's standard input, so that a tool which reads from it meets end of file
    // instead of waiting for an answer.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    const QString out = QString::fromUtf8(p.readAll());
    // Filled before the exit code is judged, so a caller also gets the text of a failed run. It
    // stays untouched when the program could not be started.
    if (output)
        *output = out;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), qPrintable(out));
        return false;
    }
    return true;
}

QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

} // namespace

bool UpdateTest::makeKey(const QString& dir, const QString& name, Key* key)
{
    // Both paths are set before minisign runs, so the key names its files even when false is
    // returned.
    key->pub = QDir(dir).filePath(name + QStringLiteral(".pub"));
    key->sec = QDir(dir).filePath(name + QStringLiteral(".key"));
    return runTool(QStringLiteral("minisign"), {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
                                                QStringLiteral("-p"), key->pub, QStringLiteral("-s"), key->sec});
}

bool UpdateTest::sign(const QString& file, const Key& key, const QString& comment, bool legacy)
{
    QStringList args{QStringLiteral("-S"), QStringLiteral("-W"),
                     QStringLiteral("-s"), key.sec,
                     QStringLiteral("-t"), comment,
                     QStringLiteral("-m"), file};
    // Index 1 puts the flag right after the command: -S -l -W and so on.
    if (legacy)
        args.insert(1, QStringLiteral("-l"));
    return runTool(QStringLiteral("minisign"), args);
}

bool UpdateTest::makePackage(const Key& key, const QString& stamp, const QString& releaseDir, const QString& packageDir,
                             QString* output)
{
    return runTool(QStringLiteral(ARV_SOURCE_DIR "/scripts/make-update-package"),
                   {QStringLiteral("-W"), QStringLiteral("-k"), key.sec, QStringLiteral("-s"), stamp,
                    QStringLiteral("-i"), releaseDir, QStringLiteral("-o"), packageDir},
                   output);
}

UpdateTest::HttpServer::~HttpServer()
{
    // Null when start() was never called. The server gets five seconds to end by itself before it
    // is killed; the last wait returns at once if it has already ended.
    if (m_process) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000))
            m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool UpdateTest::HttpServer::start(const QString& root)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // Port 0: the server takes a free port and names it on its first line.
    m_process->start(python(),
                     {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                      QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), root});
    if (!m_process->waitForStarted(10000))
        return false;
    QByteArray out;
    static const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
    // The output may come in pieces, so it is gathered and searched again in each round. The wait
    // is at most 100 rounds of 100 ms, about ten seconds, and -u keeps Python from holding the
    // line back in its buffer.
    for (int i = 0; i < 100; ++i) {
        m_process->waitForReadyRead(100);
        out += m_process->readAll();
        const QRegularExpressionMatch m = portLine.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            m_url = QStringLiteral("http://127.0.0.1:") + m.captured(1);
            return true;
        }
        // A server that has already exited will print no port, so the loop ends early and the
        // warning shows what it said.
        if (m_process->state() != QProcess::Running)
            break;
    }
    qWarning("http.server did not start: %s", out.constData());
    return false;
}

// Process 123 gets the name "ArvFloorT123x".
UpdateTest::StandInFloor::StandInFloor(const QString& appDir)
    // The closing letter keeps one test's name from being part of another's ("…T12" in "…T123").
    : m_appDir(appDir), m_name(QStringLiteral("ArvFloorT%1x").arg(QCoreApplication::applicationPid()))
{
}

UpdateTest::StandInFloor::~StandInFloor()
{
    // Ended by name because a detached start leaves no QProcess to ask, and because the updater
    // may have started a further copy itself.
    Processes::endByName(m_name, 3000);
}

bool UpdateTest::StandInFloor::install()
{
    const QString target = QDir(m_appDir).filePath(m_name);
    // QFile::copy does not overwrite, so an earlier copy has to go first. The result is ignored,
    // as there is usually nothing to remove.
    QFile::remove(target);
    return QFile::copy(QStringLiteral(ARV_STANDIN_EXE), target) &&
           QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool UpdateTest::StandInFloor::start(bool ignoreTerm)
{
    // The log is appended to, so lines of an earlier run may already be there. With two lines
    // present, start() waits up to five seconds (200 times 25 ms) for a third.
    const int before = int(log().size());
    QStringList args;
    if (ignoreTerm)
        args << QStringLiteral("--ignore-term");
    if (!QProcess::startDetached(QDir(m_appDir).filePath(m_name), args, m_appDir))
        return false;
    // Running once it has written its line.
    for (int i = 0; i < 200 && log().size() == before; ++i)
        QThread::msleep(25);
    return log().size() > before;
}

// Read from disk on every call, so it shows what the program has written so far. "start\nterm\n"
// gives two entries; the closing newline adds no empty one.
QStringList UpdateTest::StandInFloor::log() const
{
    const QString text = QString::fromUtf8(readFile(QDir(m_appDir).filePath(QStringLiteral("standin.log"))));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
