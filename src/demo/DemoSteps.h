#pragma once

#include "common/Money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The steps of writing a demo house, shared by the files of src/demo/. Each step reads its part of
// the house file, writes it through the subsystem's own store and records the IDs later steps need.
namespace Demo {

struct LotRef
{
    qint64 id = -1;
    int moneyUnit = 0;
};

struct PubRef
{
    qint64 id = -1;
    QString code;
    QString title;
    QString address;
    QDateTime saleStart;
    QHash<QString, LotRef> lots;      // by lot code, as written
    QHash<int, qint64> registrations; // paddle → TRegisterMain.ID
};

class Context
{
public:
    explicit Context(const QDate& today) : m_today(today) {}

    // Records the first failure with the house file's place ("lot JC2025-18-003: …").
    bool fail(const QString& what);
    const QString& error() const { return m_error; }

    // "{year}" in a text of the house file becomes the year of `today`.
    QString text(const QJsonValue& v) const;
    // `day` days from today (negative: before) at "HH:mm".
    QDateTime at(int day, const QString& hhmm) const;
    const QDate& today() const { return m_today; }

    // An amount of the house file in `unit` as exact money; a failure names `what`.
    bool money(const QJsonValue& v, MoneyUnit unit, Money& out, const QString& what);

    QHash<QString, qint64> consignors;   // code → TBuy.ID
    QHash<QString, qint64> bidders;      // code → TBuy.ID
    QHash<QString, QString> bidderNames; // code → name
    QHash<int, qint64> categories;       // lot type → TExdPara.ID
    QHash<int, qint64> stageTemplates;   // stage → TFaceModel.ID
    QHash<int, QString> stageTemplateNames;
    QList<PubRef> pubs;

private:
    QDate m_today;
    QString m_error;
};

// In the order writeHouse runs them.
bool writeParameters(Context& c, const QJsonObject& house);
bool writeFeeBands(Context& c, const QJsonArray& bands);
bool writeLadders(Context& c, const QJsonArray& ladders);
bool writeExchangeRates(Context& c, const QJsonObject& rates);
bool writeIndicators(Context& c, const QJsonArray& categories, const QJsonArray& calculated);
bool writeDisplayTemplates(Context& c, const QJsonArray& templates);
bool writeConsignors(Context& c, const QJsonArray& consignors);
bool writeBidders(Context& c, const QJsonArray& bidders);
bool writePaddles(Context& c, const QJsonObject& paddles);
// The announcement with its template bindings and lots; appends its PubRef to `c.pubs`.
bool writeAnnouncement(Context& c, const QJsonObject& pub);
// The registrations of every announcement (`c.pubs` in the order of `announcements`), written in the
// order they were taken, so that registration numbers run with the calendar as at the desk.
bool writeRegistrations(Context& c, const QJsonArray& announcements);
// The announcement's sale as the floor ran it: lot by lot, bid by bid, hammer or no-sale.
bool runFloor(Context& c, const PubRef& pub, const QJsonObject& floor, const QJsonArray& lots);
// Deposits handed back after the sale.
bool writeRefunds(Context& c, const PubRef& pub, const QJsonArray& registrations);
// The letters of a sale that ran, by their names (LetterTemplates::kindNames): the sale and the
// highest-bid confirmations of every sold lot, the qualification notice of every registration.
bool writeLetters(Context& c, const PubRef& pub, const QJsonArray& letters);

} // namespace Demo
