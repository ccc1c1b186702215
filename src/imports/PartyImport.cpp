/*
 * Imports consignors or bidders from a worksheet into TBuy, with a Spec telling the two apart. run
 * finds the columns, then takes each row through a name check, a duplicate check and the inserts,
 * all on one database connection. Rows without a name or with a known name are reported and
 * skipped, while a database error ends the run. RowTransaction makes a party and its contact one
 * unit, and Import::close settles the last batch and the count.
 */
#include "imports/PartyImport.h"

#include <QSqlError>
#include <QSqlQuery>

namespace PartyImport {

namespace {

// The order is a contract: run addresses cells by position (1 name, 3 address, 4 postcode, 8
// contact person, 9 to 12 the identity number, phones and e-mail), and kBuyColumns must list its
// database columns in the same order and number.
QStringList columnsWith(const QString& code, const QString& name)
{
    return {code,
            name,
            QStringLiteral("所在地区"),
            QStringLiteral("联系地址"),
            QStringLiteral("邮政编码"),
            QStringLiteral("开户银行"),
            QStringLiteral("帐号"),
            QStringLiteral("网站"),
            QStringLiteral("联系人姓名"),
            QStringLiteral("身份证号"),
            QStringLiteral("联系电话"),
            QStringLiteral("手机号码"),
            QStringLiteral("电子邮件")};
}

// TBuy columns in the order of the template's columns.
const char* const kBuyColumns[] = {"Code",     "Name",     "City",   "Address", "PostCode", "Bank", "BankNo",
                                   "HomePage", "LinkName", "SFCode", "Tel",     "Mobile",   "Email"};

// The result is false in all cases, so "exec() || fail(...)" yields the success flag and stores
// the error text in one expression. error must not be null.
bool fail(const QSqlQuery& q, QString* error)
{
    *error = q.lastError().text();
    return false;
}

} // namespace

Spec consignors()
{
    return {1, QStringLiteral("委托人"), QStringLiteral("委托人"), false,
            columnsWith(QStringLiteral("委托人编码"), QStringLiteral("委托人名称"))};
}

Spec bidders()
{
    return {0, QStringLiteral("竞买人"), QStringLiteral("竞买人"), true,
            columnsWith(QStringLiteral("竞买人编码"), QStringLiteral("竞买人名称"))};
}

QString missingColumn(const Sheet::Table& table, const Spec& spec)
{
    for (const QString& c : spec.columns)
        if (table.column(c) < 0)
            return c;
    return {};
}

QString missingColumnMessage(const QString& column)
{
    return QStringLiteral("没有找到关键字段：") + column + u'\r' + column;
}

Import::Outcome run(const Sheet::Table& table, const Spec& spec, const Import::Progress& progress)
{
    Import::Outcome out;
    QList<int> col;
    for (const QString& c : spec.columns)
        col << table.column(c);
    // Checked before the first write, so a sheet that lacks a column leaves the database
    // untouched.
    if (col.contains(-1)) {
        out.error = missingColumnMessage(missingColumn(table, spec));
        return out;
    }

    QSqlDatabase db = Db::connection();
    QSqlQuery exists(db), addParty(db), addContact(db);
    QStringList names;
    for (const char* c : kBuyColumns)
        names << QLatin1String(c);
    exists.prepare(QStringLiteral("Select 1 from TBuy where Name=? limit 1"));
    // One placeholder for UserType plus one for each name, 14 with the 13 columns. Values are
    // bound by position, so UserType has to be bound first.
    addParty.prepare(QStringLiteral("Insert into TBuy (UserType, ") + names.join(QStringLiteral(", ")) +
                     QStringLiteral(") values (?") + QStringLiteral(", ?").repeated(names.size()) + u')');
    addContact.prepare(QStringLiteral("Insert into TBuyLinker (MainID, Name, Address, PostCode, SFCode, WorkTel, "
                                      "Mobile, Email) values (?, ?, ?, ?, ?, ?, ?, ?)"));

    Import::RowTransaction tx(db);
    const int total = table.rowCount();
    for (int r = 0; r < total; ++r) {
        auto text = [&](int i) { return table.text(r, col[i]).trimmed(); };
        const QString name = text(1);
        if (name.isEmpty()) {
            out.report << QStringLiteral("第%1行 %2名称为空，该资料已经跳过！").arg(r + 1).arg(spec.who);
            ++out.skipped;
        } else {
            // The query runs on the connection that does the inserts, so it also sees rows not yet
            // committed: a name that occurs twice in the sheet is imported once and reported the
            // second time.
            exists.addBindValue(name);
            if (!exists.exec()) {
                out.error = exists.lastError().text();
                break;
            }
            const bool found = exists.next();
            // Ends the select before the row's savepoint is opened, so no active result set is
            // left over when the transaction commits.
            exists.finish();
            if (found) {
                out.report << QStringLiteral("名称为：") + name + QStringLiteral("的") + spec.who +
                                  QStringLiteral("已经存在，该资料已经跳过！");
                ++out.skipped;
            } else {
                QString error;
                bool ok = tx.beginRow(&error);
                if (ok) {
                    addParty.addBindValue(spec.userType);
                    for (int i = 0; i < col.size(); ++i)
                        addParty.addBindValue(text(i));
                    ok = addParty.exec() || fail(addParty, &error);
                }
                if (ok && spec.withContact) {
                    // A bidder always has a contact: the sheet's contact person, else the bidder himself.
                    const QString contact = text(8).isEmpty() ? name : text(8);
                    // lastInsertId links the contact to the party just added, so it must be read
                    // after addParty has run and before it runs again. The values follow the
                    // column order of the addContact statement.
                    for (const QVariant& v :
                         {addParty.lastInsertId(), QVariant(contact), QVariant(text(3)), QVariant(text(4)),
                          QVariant(text(9)), QVariant(text(10)), QVariant(text(11)), QVariant(text(12))})
                        addContact.addBindValue(v);
                    ok = addContact.exec() || fail(addContact, &error);
                }
                // commitRow undoes the row itself if releasing the savepoint fails, so rollbackRow
                // is called only when an earlier step failed.
                if (ok)
                    ok = tx.commitRow(&error);
                else
                    tx.rollbackRow();
                if (!ok) {
                    out.error = error;
                    break;
                }
            }
        }
        // Skipped rows come through here as well, so the progress counts rows read, not rows
        // imported.
        if (!Import::nextRow(out, progress, r + 1, total))
            break;
    }
    // Reached after a cancel or an error too, so that the complete rows of the open batch are
    // still committed.
    Import::close(out, tx);
    return out;
}

} // namespace PartyImport
