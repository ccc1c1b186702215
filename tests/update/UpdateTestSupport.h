#pragma once

#include "../support/Seed.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// Real components of the update tests: minisign keys and signatures, the vendor's packaging script,
// a loopback HTTP server and a stand-in for the main program.
namespace UpdateTest {

struct Key
{
    QString pub;
    QString sec;
};

// `minisign -G -W` into `dir` (files <name>.pub and <name>.key).
bool makeKey(const QString& dir, const QString& name, Key* key);
// `minisign -S` of `file` with `comment` as trusted comment (`legacy`: the old unhashed format).
bool sign(const QString& file, const Key& key, const QString& comment, bool legacy = false);
// scripts/make-update-package -W; `output` receives what it printed.
bool makePackage(const Key& key, const QString& stamp, const QString& releaseDir, const QString& packageDir,
                 QString* output = nullptr);

using Seed::readFile;
using Seed::writeFile;

// `python3 -m http.server` on 127.0.0.1 and a free port, serving `root`; stopped on destruction.
class HttpServer
{
public:
    ~HttpServer();
    bool start(const QString& root);
    QString url() const { return m_url; } // "http://127.0.0.1:<port>"

private:
    std::unique_ptr<QProcess> m_process;
    QString m_url;
};

// A stand-in for ArvFloor: a small program copied into the application folder under a name unique to
// this test process (so that ending "every ArvFloor" ends only ours). It writes "start" when it
// starts and "term" when SIGTERM ends it into standin.log beside itself.
class StandInFloor
{
public:
    explicit StandInFloor(const QString& appDir);
    ~StandInFloor(); // ends every copy still running
    const QString& name() const { return m_name; }
    bool install();
    bool start(bool ignoreTerm = false);
    QStringList log() const;

private:
    QString m_appDir;
    QString m_name;
};

} // namespace UpdateTest
