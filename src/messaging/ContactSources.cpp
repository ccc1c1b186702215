#include "messaging/ContactSources.h"

#include "common/AnsiText.h"
#include "data/RowSet.h"

namespace Contacts {

namespace {

bool column(const QString& sql, const SqlParams& params, QStringList& out)
{
    RowSet rs;
    if (!Db::load(rs, sql, params))
        return false;
    QStringList values;
    values.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        values << rs.value(r, 0).toString();
    out = values;
    return true;
}

} // namespace

bool registeredMails(qint64 pubId, QStringList& out)
{
    return column(QStringLiteral("Select Email from TBuyLinker where MainID in "
                                 "(Select DvpID from TRegisterMain where PubID=?) order by ID"),
                  {pubId}, out);
}

bool contactMails(QStringList& out)
{
    return column(QStringLiteral("Select Email from TBuyLinker where Email<>'' order by ID"), {}, out);
}

bool bidderAndConsignorMails(QStringList& out)
{
    return column(QStringLiteral("Select Email from TBuy where Email<>'' order by ID"), {}, out);
}

bool staffMails(QStringList& out)
{
    return column(QStringLiteral("Select EMail from TEmployee where EMail<>'' order by ID"), {}, out);
}

bool contactMobiles(QStringList& out)
{
    return column(QStringLiteral("Select Mobile from TBuyLinker where Mobile<>'' order by ID"), {}, out);
}

bool bidderAndConsignorMobiles(QStringList& out)
{
    return column(QStringLiteral("Select Mobile from TBuy where Mobile<>'' order by ID"), {}, out);
}

bool registeredMobiles(qint64 pubId, QStringList& out)
{
    return column(QStringLiteral("Select Mobile from TBuyLinker where MainID in "
                                 "(Select DvpID from TRegisterMain where PubID=?) order by ID"),
                  {pubId}, out);
}

bool fileLines(const QString& path, QStringList& out)
{
    QString text;
    if (!readAnsiTextFile(path, &text))
        return false;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    out = lines;
    return true;
}

} // namespace Contacts
