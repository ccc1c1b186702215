#include "messaging/SmsRules.h"

#include "common/AnsiText.h"
#include "common/NumberFormat.h"
#include "messaging/MessagingSettings.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Sms {

Validation validateNumbers(const QStringList& lines)
{
    Validation v;
    for (const QString& line : lines) {
        if (IsMobileNumber(line))
            v.kept << line.trimmed();
        else
            v.rejected << line;
    }
    return v;
}

int batchSizeFor(int count)
{
    if (count < 100)
        return 1;
    if (count < 200)
        return 2;
    if (count < 1000)
        return 10;
    if (count < 10000)
        return 30;
    if (count < 100000)
        return 50;
    return 80;
}

int nextBatchSize(int current, int remaining)
{
    int size = qMax(1, current);
    if (remaining <= 10)
        size = 1;
    else if (remaining <= 50)
        size = qMin(size, 2);
    return size;
}

QString lengthLine(const QString& message)
{
    const qsizetype n = message.toUcs4().size();
    const qsizetype parts = (n + 69) / 70;
    return QStringLiteral(" 信息长度：%1字 按%2条短信计费（70字计一条）").arg(n).arg(parts);
}

bool loadKeywords(const QString& path, QStringList* keywords)
{
    QString text;
    if (!QFileInfo(path).isFile() || !readAnsiTextFile(path, &text))
        return false;
    keywords->clear();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString k = line.trimmed();
        if (!k.isEmpty())
            *keywords << k;
    }
    return true;
}

QStringList suspectKeywords(const QString& message, const QStringList& keywords)
{
    QStringList found;
    for (const QString& k : keywords)
        if (!k.trimmed().isEmpty() && message.contains(k) && !found.contains(k))
            found << k;
    return found;
}

QString keywordWarning(const QStringList& found)
{
    QString words;
    for (const QString& k : found)
        words += k + QLatin1Char(';');
    return QStringLiteral("软件自动检索您的短信内容，发现部分信息可能非法！\r\r可能非法内容为：") + words +
           QStringLiteral("\r\r") + QStringLiteral("如果继续发送，相关可能非法信息内容将自动提交到我方软件平台。") +
           QStringLiteral("\r") + QStringLiteral("一旦管理人员确定该信息非法，您的帐号将会被冻结！") +
           QStringLiteral("\r") + QStringLiteral("是否继续发送？");
}

QString rejectedHeading()
{
    return QStringLiteral("以下号码不正确，已经自动过滤！");
}

bool writeRejectedReport(const QString& path, const QStringList& rejected)
{
    return writeAnsiTextFile(path, rejectedHeading() + QLatin1Char('\n') + rejected.join(QLatin1Char('\n')) +
                                       QLatin1Char('\n'));
}

QByteArray encodeParameter(const QString& value, bool utf8)
{
    return (utf8 ? value.toUtf8() : encodeGb18030(value)).toPercentEncoding();
}

namespace {

QUrl serviceCall(const SmsSettings& s, const char* path, const QList<std::pair<const char*, QString>>& params)
{
    QByteArray query;
    for (const auto& [name, value] : params) {
        if (!query.isEmpty())
            query += '&';
        query += name;
        query += '=';
        query += encodeParameter(value, s.utf8());
    }
    QUrl url(s.service);
    url.setPort(s.port);
    url.setPath(QLatin1String(path));
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace

QUrl sendUrl(const SmsSettings& s, const QStringList& numbers, const QString& text)
{
    return serviceCall(s, "/",
                       {{"CORPID", s.entId},
                        {"USERNAME", s.username},
                        {"PASSWORD", s.userPass},
                        {"EXTNO", QString()},
                        {"MOBILE", numbers.join(QLatin1Char(','))},
                        {"CONTENT", text}});
}

QUrl balanceUrl(const SmsSettings& s)
{
    return serviceCall(s, "/Balance.asp", {{"CORPID", s.entId}, {"USERNAME", s.username}, {"PASSWORD", s.userPass}});
}

QUrl accountPageUrl(const SmsSettings& s)
{
    QUrl url(s.service);
    url.setPath(QStringLiteral("/sms/"));
    return url;
}

Reply parseReply(const QByteArray& page)
{
    Reply r;
    // The page is the service's own short HTML; its result is plain ASCII.
    const QString text = QString::fromLatin1(page);
    static const QRegularExpression bodyTag(QStringLiteral("<body\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bodyTag.match(text);
    if (!m.hasMatch())
        return r;
    const qsizetype from = m.capturedEnd();
    qsizetype to = text.indexOf(QLatin1Char('<'), from);
    if (to < 0)
        to = text.size();
    QString result = text.mid(from, to - from);
    const qsizetype colon = result.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        result.truncate(colon);
    r.result = result.trimmed();
    if (!IsSignedDigits(r.result) || r.result.size() > 18) {
        r.kind = Reply::Kind::NotNumber;
        return r;
    }
    r.kind = Reply::Kind::Number;
    r.value = r.result.toLongLong();
    return r;
}

QString errorText(qint64 code)
{
    switch (code) {
    case -1:
        return QStringLiteral("访问数据库写入数据错误，请联系短信供应商进行处理");
    case -4:
        return QStringLiteral("内容包含不合法文字");
    case -5:
        return QStringLiteral("登录账户错误，确认企业ID/用户名/密码均输入正确！");
    case -9:
        return QStringLiteral("手机号码不合法");
    case -10:
        return QStringLiteral("号码太长不能超过100条一次提交");
    case -11:
        return QStringLiteral("内容太长");
    case -13:
        return QStringLiteral("余额不足");
    case -14:
        return QStringLiteral("子号号不正确");
    case -999:
        return QStringLiteral("参数不全");
    default:
        return {};
    }
}

} // namespace Sms
