#pragma once

#include <QString>

// Where and how the head office's central database is reached.
struct CentralSettings
{
    // QtSql driver: "QPSQL" (PostgreSQL) or "QODBC" (SQL Server, or any server, through an ODBC driver).
    QString driver = QStringLiteral("QPSQL");
    QString server = QStringLiteral("127.0.0.1");
    int port = 0; // 0: the driver's default
    QString database = QStringLiteral("ARVL");
    QString user = QStringLiteral("sa");
    QString password;
    QString odbcDriver = QStringLiteral("SQL Server"); // the ODBC driver's name, for QODBC only
};

// The settings file "ServerConfig.CFG" of the application folder, section [Last]. The window edits the
// server, user and password; driver, port, database and ODBC driver are deployment settings kept in
// the same section. The password is stored protected; a plain value from an older file is read and
// replaced by the protected form at the next save.
namespace ServerConfig {

QString path();

struct Loaded
{
    CentralSettings settings;
    bool plainPassword = false; // the file held the password in the clear
    bool passwordLost = false;  // a protected password that this user cannot open (left empty)
};
Loaded read();

// Writes every key of [Last]; false (and `error`) when the file cannot be written or the password
// cannot be protected (nothing is written then).
bool write(const CentralSettings& settings, QString* error = nullptr);

} // namespace ServerConfig
