#pragma once

#include <QString>

// The settings files of the mass mailing ("comm.ini") and the text messages ("SMS.ini") in the
// application folder, section [comm]. Passwords are written protected by the platform secret
// layer; a plain value (and, for SMS.ini, the older scrambled form) is still read and is replaced
// by the protected form on the next save.
struct MailSettings
{
    QString smtp = QStringLiteral("smtp.163.com");
    QString port = QStringLiteral("25");
    QString user;
    QString pass;
    QString email;
    bool authenticate = false; // key "pass1"
    QString caFile;            // optional: a CA file for a server certified by the house itself

    static QString path();
    // Missing keys keep the defaults. `passUnreadable`: a protected password that cannot be opened
    // here (another user's or machine's); it reads as empty.
    static MailSettings load(bool* passUnreadable = nullptr);
    bool save() const;
};

struct SmsSettings
{
    QString entId;    // "EntID"
    QString username; // "Username"
    QString userPass; // "userPass"
    // The service: scheme and host ("https://…" to use HTTPS), the port of its message interface,
    // and the encoding of the message text in the address ("GB18030", the old service's, or "UTF-8").
    QString service;
    int port = 8080;
    QString encoding = QStringLiteral("GB18030");

    static QString path();
    static QString defaultService();
    static SmsSettings load(bool* passUnreadable = nullptr);
    bool save() const;
    bool utf8() const;
    bool hasAccount() const { return !entId.isEmpty() && !username.isEmpty() && !userPass.isEmpty(); }
};

// The older scrambled form of a stored SMS password: the password's GB18030 bytes as hexadecimal
// text, scrambled. Empty when `stored` is not of that form.
QString readScrambledPassword(const QString& stored);
