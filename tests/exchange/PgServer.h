#pragma once

#include "exchange/ServerConfig.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A throw-away PostgreSQL server on 127.0.0.1 and a free port, in a temporary folder: initdb and
// pg_ctl, run as the `postgres` user when the test runs as root. Stopped and removed on destruction.
class PgServer
{
public:
    PgServer();
    ~PgServer();

    // Why no server can be started here (PostgreSQL not installed), or empty.
    static QString unavailableReason();

    bool start(QString* error = nullptr);
    // `immediate` kills the server without a shutdown checkpoint, as a crash or a pulled cable would.
    bool stop(bool immediate = false);
    bool isRunning() const { return m_running; }

    int port() const { return m_port; }
    QString user() const { return QStringLiteral("arvhq"); }
    QString password() const { return QStringLiteral("p@ss'w;rd}"); }
    QString binDir() const { return m_bin; }

    // Drops and creates the database `name` from the shipped PostgreSQL script.
    bool createCentral(const QString& name = QStringLiteral("ARVL"), QString* error = nullptr);
    // A superuser connection to `database` under its own connection name.
    QSqlDatabase connect(const QString& database, const QString& connectionName, QString* error = nullptr) const;

    // What the exchange windows would be given: QPSQL, or QODBC through odbc-postgresql.
    CentralSettings settings(const QString& driver = QStringLiteral("QPSQL"),
                             const QString& database = QStringLiteral("ARVL")) const;

    // Runs a server program (psql, pg_ctl ...) as the server's owner; false and `output` on failure.
    bool runTool(const QString& tool, const QStringList& args, QString* output = nullptr, int timeoutMs = 60000) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    QString m_data;
    int m_port = 0;
    bool m_running = false;
    bool m_asPostgres = false;
};
