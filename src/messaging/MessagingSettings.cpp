#include "messaging/MessagingSettings.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "common/TextUtil.h"
#include "platform/Secrets.h"
#include "platform/VendorSettings.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

// What a stored password reads as: protected, scrambled (SMS.ini only) or plain.
QString readPassword(const QString& stored, bool allowScrambled, bool* unreadable)
{
    QString plain;
    bool wasPlain = false;
    if (!unprotectSecret(stored, &plain, &wasPlain)) {
        if (unreadable)
            *unreadable = true;
        return {};
    }
    if (allowScrambled && wasPlain) {
        const QString old = readScrambledPassword(stored);
        if (!old.isEmpty())
            return old;
    }
    return plain;
}

// False when a password could not be protected: nothing is written then, so the old value stays.
bool writePassword(QSettings& ini, const QString& key, const QString& plain)
{
    const QString stored = protectSecret(plain);
    if (stored.isEmpty() && !plain.isEmpty())
        return false;
    ini.setValue(key, stored);
    return true;
}

} // namespace

QString readScrambledPassword(const QString& stored)
{
    static const QRegularExpression hexOnly(QStringLiteral("^(?:[0-9A-Fa-f]{2})+$"));
    const QString hex = UnscrambleText(stored);
    if (!hexOnly.match(hex).hasMatch())
        return {};
    return decodeGb18030(HexToBytes(hex));
}

QString MailSettings::path()
{
    return Arv::appPath(QStringLiteral("comm.ini"));
}

MailSettings MailSettings::load(bool* passUnreadable)
{
    if (passUnreadable)
        *passUnreadable = false;
    MailSettings s;
    QSettings ini(path(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("comm"));
    s.smtp = ini.value(QStringLiteral("smtp"), s.smtp).toString();
    s.port = ini.value(QStringLiteral("port"), s.port).toString();
    s.user = ini.value(QStringLiteral("user")).toString();
    s.pass = readPassword(ini.value(QStringLiteral("pass")).toString(), false, passUnreadable);
    s.email = ini.value(QStringLiteral("email")).toString();
    s.authenticate = ini.value(QStringLiteral("pass1"), false).toBool();
    s.caFile = ini.value(QStringLiteral("cafile")).toString();
    return s;
}

bool MailSettings::save() const
{
    QSettings ini(path(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("comm"));
    ini.setValue(QStringLiteral("smtp"), smtp);
    ini.setValue(QStringLiteral("port"), port);
    ini.setValue(QStringLiteral("user"), user);
    const bool passOk = writePassword(ini, QStringLiteral("pass"), pass);
    ini.setValue(QStringLiteral("email"), email);
    ini.setValue(QStringLiteral("pass1"), authenticate);
    if (!caFile.isEmpty())
        ini.setValue(QStringLiteral("cafile"), caFile);
    ini.endGroup();
    ini.sync();
    return passOk && ini.status() == QSettings::NoError;
}

QString SmsSettings::path()
{
    return Arv::appPath(QStringLiteral("SMS.ini"));
}

QString SmsSettings::defaultService()
{
    return Vendor::siteBase();
}

bool SmsSettings::utf8() const
{
    return encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
           encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

SmsSettings SmsSettings::load(bool* passUnreadable)
{
    if (passUnreadable)
        *passUnreadable = false;
    SmsSettings s;
    QSettings ini(path(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("comm"));
    s.entId = ini.value(QStringLiteral("EntID")).toString();
    s.username = ini.value(QStringLiteral("Username")).toString();
    s.userPass = readPassword(ini.value(QStringLiteral("userPass")).toString(), true, passUnreadable);
    s.service = ini.value(QStringLiteral("Service")).toString().trimmed();
    while (s.service.endsWith(QLatin1Char('/')))
        s.service.chop(1);
    if (s.service.isEmpty())
        s.service = defaultService();
    bool ok = false;
    const int port = ini.value(QStringLiteral("Port")).toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        s.port = port;
    s.encoding = ini.value(QStringLiteral("Encoding"), s.encoding).toString();
    return s;
}

bool SmsSettings::save() const
{
    QSettings ini(path(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("comm"));
    ini.setValue(QStringLiteral("EntID"), entId);
    ini.setValue(QStringLiteral("Username"), username);
    const bool passOk = writePassword(ini, QStringLiteral("userPass"), userPass);
    ini.setValue(QStringLiteral("Service"), service);
    ini.setValue(QStringLiteral("Port"), port);
    ini.setValue(QStringLiteral("Encoding"), encoding);
    ini.endGroup();
    ini.sync();
    return passOk && ini.status() == QSettings::NoError;
}
