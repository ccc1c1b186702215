/*
 * Inserts rows with plain SQL and reads or writes raw files, so a test can set up its state
 * without running the code it checks. The pieces are tied together by row ids: addPub returns the
 * id that addLot takes and that goes into Reg::pub for addReg. Count and readFile then read the
 * database and the disk back for the assertions.
 */
#pragma once

// Small builders for the registration tests: announcements, lots, bidders, paddles and
// registrations written straight into a fresh database, and JPEG pictures made on the spot.

#include "../support/RegistrationTestSupport.h"
#include "../support/Seed.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace RegFix {

using Seed::insert;

inline qint64 addPub(const QString& code)
{
    return insert(QStringLiteral("Insert into TPubMain (PubCode, PubTitle) values (?, ?)"),
                  {code, QString(code + QStringLiteral(" 公告"))});
}

inline qint64 addLot(qint64 pubId, int sort, const QString& code, const QString& name, double deposit)
{
    return insert(QStringLiteral("Insert into TRes (PubID, PMSort, ResCode, ResName, ErnMoney, MoneyStart, MoneyStep) "
                                 "values (?, ?, ?, ?, ?, 100, 5)"),
                  {pubId, sort, code, name, deposit});
}

// Returns no id because a registration refers to its paddle by HPCode.
inline void addPaddle(int code, int useStu = 1)
{
    insert(QStringLiteral("Insert into THP (HPCode, UseStu) values (?, ?)"), {code, useStu});
}

// Designated initialisers must name fields in this order. The defaults give a registration for all
// lots, not refunded and still qualified.
struct Reg
{
    QString bill{};
    qint64 dvp = -1;
    qint64 pub = -1;
    QString pubNo{};
    int hp = 0;
    double deposit = 0;
    int allPP = 1;
    int bzj = 0;
    int printed = 0;
    int canBuy = 1;
    QString time = QStringLiteral("2024-05-01 09:00:00");
};

// The values follow the column list, not the struct: time is the last field but the fifth value.
inline qint64 addReg(const Reg& r)
{
    return insert(QStringLiteral("Insert into TRegisterMain (BillID, DvpID, PubID, PubNo, RegTime, HPCode, "
                                 "Earnestmoney, AllPP, BZJStu, ZGQRPrinted, CanBuy) values (?,?,?,?,?,?,?,?,?,?,?)"),
                  {r.bill, r.dvp, r.pub, r.pubNo, r.time, r.hp, r.deposit, r.allPP, r.bzj, r.printed, r.canBuy});
}

inline QByteArray jpeg(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// QFile does not create missing parent folders, hence mkpath first. A short write counts as
// failure.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text may carry a where clause, with its placeholders filled from params.
inline int count(const QString& from, const SqlParams& params = {})
{
    return TDM::GetDataBySQL(QStringLiteral("Select count(*) from ") + from, params).toInt();
}

} // namespace RegFix
