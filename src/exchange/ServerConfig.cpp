#include "exchange/ServerConfig.h"

#include "common/AppPaths.h"
#include "platform/Secrets.h"

#include <QSettings>

namespace {

const QString kServer = QStringLiteral("Last/tmpServer");
const QString kUser = QStringLiteral("Last/TmpUser");
const QString kPass = QStringLiteral("Last/tmpPass");
const QString kDriver = QStringLiteral("Last/tmpDriver");
const QString kPort = QStringLiteral("Last/tmpPort");
const QString kDatabase = QStringLiteral("Last/tmpDatabase");
const QString kOdbcDriver = QStringLiteral("Last/tmpOdbcDriver");

} // namespace

QString ServerConfig::path()
{
    return Arv::appPath(QStringLiteral("ServerConfig.CFG"));
}

ServerConfig::Loaded ServerConfig::read()
{
    Loaded out;
    CentralSettings& s = out.settings;
    const QSettings ini(path(), QSettings::IniFormat);
    s.server = ini.value(kServer, s.server).toString();
    s.user = ini.value(kUser, s.user).toString();
    s.driver = ini.value(kDriver, s.driver).toString();
    s.port = ini.value(kPort, s.port).toInt();
    s.database = ini.value(kDatabase, s.database).toString();
    s.odbcDriver = ini.value(kOdbcDriver, s.odbcDriver).toString();
    const QString stored = ini.value(kPass).toString();
    if (!stored.isEmpty()) {
        bool plain = false;
        if (unprotectSecret(stored, &s.password, &plain))
            out.plainPassword = plain;
        else
            out.passwordLost = true;
    }
    return out;
}

bool ServerConfig::write(const CentralSettings& s, QString* error)
{
    QString pass;
    if (!s.password.isEmpty()) {
        pass = protectSecret(s.password);
        if (pass.isEmpty()) {
            if (error)
                *error = QStringLiteral("the password could not be protected");
            return false;
        }
    }
    QSettings ini(path(), QSettings::IniFormat);
    ini.setValue(kServer, s.server);
    ini.setValue(kUser, s.user);
    ini.setValue(kPass, pass);
    ini.setValue(kDriver, s.driver);
    ini.setValue(kPort, s.port);
    ini.setValue(kDatabase, s.database);
    ini.setValue(kOdbcDriver, s.odbcDriver);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path());
        return false;
    }
    return true;
}
