/*
 * Replaces the local database's contents with selected announcements and the basic data from the
 * central one, inside one local transaction. clear() opens that transaction and empties the
 * tables; download() needs it still open, fills the tables by running Copy descriptions through
 * copyTable(), and commits. File contents are written beside their targets by stage() and moved
 * into place only after the commit. Until then discard() undoes everything, rows and temporary
 * files alike.
 */
#include "exchange/RemoteDownload.h"

#include "common/AppPaths.h"
#include "documents/LetterFiles.h"
#include "exchange/CentralDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <filesystem>

namespace {

QString openFailed(const QString& table)
{
    return QStringLiteral("打开本地数据表") + table + QStringLiteral("发生错误");
}

QString storeFailed(const QString& table)
{
    return QStringLiteral("存储数据") + table + QStringLiteral("发生错误！");
}

// Callers may pass no ExchangeError, so the reporting code goes through here instead of testing
// the pointer itself.
void fail(ExchangeError* error, const QString& message, const QString& detail = {})
{
    if (error)
        *error = {message, detail};
}

// A band bound in whole 万元: the nearest whole number, halves to the even one.
QVariant wholeWan(const QVariant& v)
{
    if (v.isNull())
        return v;
    // 2.5 becomes 2 and 3.5 becomes 4 under the default floating-point rounding mode, which
    // nearbyint() follows.
    return qint64(std::nearbyint(v.toDouble()));
}

} // namespace

// One table copied from the central database: `columns` are read and written unchanged (after the
// local conversion of dates and flags); `extraCentral` are read after them and handed to `row`, which
// may also fill `extraLocal`.
struct RemoteDownload::Copy
{
    // The same table name is used for the central SELECT and the local INSERT.
    QString table;
    // The order matters: the `row` functions reach values by their position in this list.
    QStringList columns;
    QString tail; // after "FROM table"
    // Bound in order to the question marks in `tail`.
    SqlParams params;
    bool remoteWording = true; // "读取远端数据…" rather than "读取数据…"
    // These values arrive raw, without localValue(), which suits file contents that go to disk and
    // not into the table.
    QStringList extraCentral;
    // `row` must append one value for each name here, in this order, because the INSERT has a
    // placeholder for each.
    QStringList extraLocal;
    // Runs before the row is inserted and may change its values. Returning false fails the copy
    // with the text in `why`; left empty, rows pass unchanged.
    std::function<bool(QVariantList& local, const QVariantList& extras, QString* why)> row;
};

namespace {

RemoteDownload::Copy copyOf(const QString& table, const QStringList& columns, const QString& tail = {},
                            const SqlParams& params = {})
{
    RemoteDownload::Copy c;
    c.table = table;
    c.columns = columns;
    c.tail = tail;
    c.params = params;
    return c;
}

} // namespace

RemoteDownload::RemoteDownload(CentralDb& central, const QSqlDatabase& local) : m_central(central), m_local(local) {}

// An object destroyed before a successful download takes its open transaction and temporary files
// with it.
RemoteDownload::~RemoteDownload()
{
    discard();
}

// TPara is absent because copyPara() updates its row in place. Each table filled through
// copyTable() is listed, so copied rows meet no old IDs. TSaleSuccess is emptied and not refilled,
// which is why unsentResults() exists to be asked beforehand.
const QStringList& RemoteDownload::clearedTables()
{
    static const QStringList tables = {QStringLiteral("TBuy"),
                                       QStringLiteral("TBuyLinker"),
                                       QStringLiteral("TCalcField"),
                                       QStringLiteral("TCastRate"),
                                       QStringLiteral("TExdPara"),
                                       QStringLiteral("TExdParaDetail"),
                                       QStringLiteral("TFaceModel"),
                                       QStringLiteral("THP"),
                                       QStringLiteral("TPubMain"),
                                       QStringLiteral("TPubModel"),
                                       QStringLiteral("TRegisterMain"),
                                       QStringLiteral("TRegisterResDetail"),
                                       QStringLiteral("TRegisterUnionDetail"),
                                       QStringLiteral("TRes"),
                                       QStringLiteral("TResFJ"),
                                       QStringLiteral("TResHP"),
                                       QStringLiteral("TResPara"),
                                       QStringLiteral("TWordModel"),
                                       QStringLiteral("TSaleDetailed"),
                                       QStringLiteral("TSaleSuccess")};
    return tables;
}

// `..\a.doc` fails on the backslash, `C:a.doc` on the colon and `a.doc ` on its trailing blank. An
// empty name is refused as well, so a caller for whom "no file" is valid has to test for that
// first.
bool Exchange::isBareFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    }
    return name.trimmed() == name;
}

// Counts local results that have no counterpart centrally, or returns -1 when either side cannot
// be read. With no local results the central database is not asked.
int RemoteDownload::unsentResults(ExchangeError* error)
{
    RowSet local;
    QString why;
    if (!Db::load(local, QStringLiteral("SELECT PubID, ResID, BillID, SaleType FROM TSaleSuccess"), {}, &why,
                  m_local)) {
        fail(error, QStringLiteral("读取数据库发生错误！"), why);
        return -1;
    }
    if (local.isEmpty())
        return 0;
    // Both sides are brought to the same form: numbers whatever type the driver delivers, and the
    // bill number without padding blanks.
    const auto key = [](const QVariant& pub, const QVariant& res, const QVariant& bill, const QVariant& type) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(pub.toLongLong())
            .arg(res.toLongLong())
            .arg(bill.toString().trimmed())
            .arg(type.toInt());
    };
    // Each announcement is asked for once; a repeated ID falling into two chunks of loadIn() would
    // bring its central rows twice and hide unsent ones.
    QList<qint64> pubs;
    for (const auto& r : local.rows)
        if (!pubs.contains(r[0].toLongLong()))
            pubs << r[0].toLongLong();

    RowSet held;
    if (!Exchange::loadIn(m_central,
                          QStringLiteral("SELECT PubID, ResID, BillID, SaleType FROM TSaleSuccess WHERE PubID"), pubs,
                          held, &why)) {
        fail(error, QStringLiteral("读取主数据库发生错误！"), why);
        return -1;
    }
    // Counts instead of a set, so equal rows are matched one to one.
    QHash<QString, int> central;
    for (const auto& r : held.rows)
        ++central[key(r[0], r[1], r[2], r[3])];
    int unsent = 0;
    for (const auto& r : local.rows) {
        // An unknown key is created with zero and counts as unsent. With two equal local rows and
        // one central row, the first uses up the count and the second is unsent, giving 1.
        int& left = central[key(r[0], r[1], r[2], r[3])];
        if (left > 0)
            --left;
        else
            ++unsent;
    }
    return unsent;
}

// On success the transaction stays open after the return, with the deletions uncommitted. They
// become final only with the commit in download(), and discard() takes them back.
bool RemoteDownload::clear(const ExchangeProgress& progress, ExchangeError* error)
{
    // Ends any earlier attempt first, so two transactions are not stacked on the local connection.
    discard();
    m_guard = std::make_unique<TransactionGuard>(m_local);
    if (!m_guard->isActive()) {
        // The error text is taken before the guard is released, since work on the connection may
        // replace it.
        const QString why = m_local.lastError().text();
        m_guard.reset();
        fail(error, QStringLiteral("清除历史数据发生错误！"), why);
        return false;
    }
    for (const QString& table : clearedTables()) {
        progress.line(QStringLiteral("正在清除客户端数据表：") + table);
        if (progress.stop()) {
            m_guard.reset();
            // A stop leaves both texts empty, which tells it apart from a database error.
            fail(error, QString());
            return false;
        }
        QString why;
        if (!Db::exec(QStringLiteral("DELETE FROM ") + table, {}, &why, nullptr, nullptr, m_local)) {
            m_guard.reset();
            fail(error, QStringLiteral("清除历史数据发生错误！"), why);
            return false;
        }
    }
    return true;
}

// True between a successful clear() and the end of its transaction; download() refuses to start
// otherwise.
bool RemoteDownload::isCleared() const
{
    return m_guard && m_guard->isActive();
}

void RemoteDownload::discard()
{
    m_guard.reset();
    dropStaged();
}

// Removes only the temporary files. The targets still hold the old data's files, which must
// survive a rollback.
void RemoteDownload::dropStaged()
{
    for (const Staged& s : std::as_const(m_staged))
        if (!s.temp.isEmpty())
            QFile::remove(s.temp);
    m_staged.clear();
}

bool RemoteDownload::readAnnouncements(RowSet& out, ExchangeError* error)
{
    // Portable between the two servers: the newest first, and only the first 20 rows are read.
    QSqlQuery q(m_central.db());
    // Rows are read once from first to last, so the driver need not cache them for going back.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT ID, PubCode, PMHName, PubTitle, SaleDate FROM TPubMain ORDER BY ID DESC"))) {
        fail(error, QStringLiteral("读取主数据库发生错误！"), q.lastError().text());
        return false;
    }
    RowSet rs;
    rs.columns = {QStringLiteral("ID"), QStringLiteral("PubCode"), QStringLiteral("PMHName"),
                  QStringLiteral("PubTitle"), QStringLiteral("SaleDate")};
    // The count is tested first, so a 21st row is not fetched.
    while (rs.rowCount() < 20 && q.next()) {
        QList<QVariant> row;
        for (int i = 0; i < rs.columnCount(); ++i)
            row << Exchange::localValue(q.value(i));
        rs.rows << row;
    }
    // next() returns false both at the end and on an error, so only lastError() tells a short list
    // from a broken one. `out` is left alone in the second case.
    if (q.lastError().isValid()) {
        fail(error, QStringLiteral("读取主数据库发生错误！"), q.lastError().text());
        return false;
    }
    out = std::move(rs);
    return true;
}

// Writes the content now but leaves the target untouched, so a full disk shows up while the
// transaction can still be undone. An entry in m_staged with an empty temp name means that the
// target is to be deleted after the commit.
bool RemoteDownload::stage(const QString& relative, const QVariant& content, QString* why)
{
    const QString target = Arv::appPath(relative);
    const QByteArray bytes = content.toByteArray();
    if (content.isNull() || bytes.isEmpty()) {
        // No content centrally: a file left from the old data must not stand in for it.
        m_staged.append({QString(), target});
        return true;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // In the target's own folder, so that the later move is a rename within one file system and
    // not a copy: 12.JPG waits as 12.JPG.download.
    const QString temp = target + QStringLiteral(".download");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        // Read before close(), which resets the file's error. The partial file is removed here
        // because it has not been entered in m_staged, where dropStaged() would find it.
        if (why)
            *why = f.errorString();
        f.close();
        QFile::remove(temp);
        return false;
    }
    f.close();
    m_staged.append({temp, target});
    return true;
}

// Reads the central rows one by one and inserts each through a single prepared statement, without
// holding the table in memory. It does not roll back itself: on Failed or Cancelled the caller has
// to discard the transaction. Cancelled leaves `error` unset.
RemoteDownload::Step RemoteDownload::copyTable(const Copy& c, const ExchangeProgress& progress, ExchangeError* error)
{
    // The placeholders follow this order, and so must `local`: the copied columns first, then what
    // `row` appends.
    const QStringList localColumns = c.columns + c.extraLocal;
    QSqlQuery insert(m_local);
    if (!insert.prepare(QStringLiteral("INSERT INTO ") + c.table + QStringLiteral(" (") +
                        localColumns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                        Exchange::marks(localColumns.size()) + QLatin1Char(')'))) {
        fail(error, openFailed(c.table), insert.lastError().text());
        return Step::Failed;
    }
    const QString readFailed = (c.remoteWording ? QStringLiteral("读取远端数据") : QStringLiteral("读取数据")) +
                               c.table + QStringLiteral("发生错误！");
    QSqlQuery q(m_central.db());
    q.setForwardOnly(true);
    // The extra columns come after the copied ones, so extra number i sits at position n + i. For
    // TFaceModel, with 9 copied columns, they are at 9 and 10.
    const QStringList centralColumns = c.columns + c.extraCentral;
    bool ok = q.prepare(QStringLiteral("SELECT ") + centralColumns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                        c.table + (c.tail.isEmpty() ? QString() : QLatin1Char(' ') + c.tail));
    // A failed prepare skips the binding and falls into the error branch below, where lastError()
    // still holds its reason.
    for (int i = 0; ok && i < c.params.size(); ++i)
        q.bindValue(i, c.params[i]);
    if (!ok || !q.exec()) {
        fail(error, readFailed, q.lastError().text());
        return Step::Failed;
    }
    const int n = int(c.columns.size());
    const int extras = int(c.extraCentral.size());
    int count = 0;
    while (q.next()) {
        QVariantList local;
        local.reserve(localColumns.size());
        for (int i = 0; i < n; ++i)
            local << Exchange::localValue(q.value(i));
        QVariantList extra;
        for (int i = 0; i < extras; ++i)
            extra << q.value(n + i);
        QString why;
        if (c.row && !c.row(local, extra, &why)) {
            fail(error, storeFailed(c.table), why);
            return Step::Failed;
        }
        for (int i = 0; i < local.size(); ++i)
            insert.bindValue(i, local[i]);
        if (!insert.exec()) {
            fail(error, storeFailed(c.table), insert.lastError().text());
            return Step::Failed;
        }
        // Asking processes the window's events, so it is done at rows 50, 100 and so on, not at
        // each one.
        if (++count % 50 == 0 && progress.stop())
            return Step::Cancelled;
    }
    // Without this check a connection lost midway would look like the end of the table, and a
    // partial copy could be committed.
    if (q.lastError().isValid()) {
        fail(error, readFailed, q.lastError().text());
        return Step::Failed;
    }
    // Asked once more at the end, so that tables with fewer than 50 rows also react to a stop.
    return progress.stop() ? Step::Cancelled : Step::Ok;
}

// Copies the listed settings into the local row and leaves its other columns as they are. It
// updates in place, or inserts when there is no local row yet.
RemoteDownload::Step RemoteDownload::copyPara(ExchangeError* error)
{
    const QString table = QStringLiteral("TPara");
    const QStringList columns = {
        QStringLiteral("SetHPOnlyReg"),    QStringLiteral("EntName"),     QStringLiteral("EntAddress"),
        QStringLiteral("SaleBillFormat"),  QStringLiteral("OrderCity"),   QStringLiteral("OrderCitySmp"),
        QStringLiteral("BankName"),        QStringLiteral("BankNo"),      QStringLiteral("HPSelectGridColor"),
        QStringLiteral("ServerCustStyle"), QStringLiteral("CheckZCRInfo")};
    RowSet central;
    QString why;
    if (!Db::load(central,
                  QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                      QStringLiteral(" FROM TPara ORDER BY ID"),
                  {}, &why, m_central.db())) {
        fail(error, QStringLiteral("读取数据TPara发生错误！"), why);
        return Step::Failed;
    }
    // An empty central table is no error; the local settings stay.
    if (central.isEmpty())
        return Step::Ok;
    RowSet local;
    if (!Db::load(local, QStringLiteral("SELECT ID FROM TPara ORDER BY ID LIMIT 1"), {}, &why, m_local)) {
        fail(error, openFailed(table), why);
        return Step::Failed;
    }
    // With several central rows the last one wins.
    SqlParams values;
    for (const QVariant& v : central.rows.last())
        values << Exchange::localValue(v);
    QString sql;
    if (local.isEmpty()) {
        sql = QStringLiteral("INSERT INTO TPara (") + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
              Exchange::marks(columns.size()) + QLatin1Char(')');
    } else {
        // The separator carries the placeholder: columns A and B give `A=?,B=?` once the last `=?`
        // is added. The 11 values are followed by the row's ID as the twelfth, matching the WHERE.
        sql =
            QStringLiteral("UPDATE TPara SET ") + columns.join(QStringLiteral("=?,")) + QStringLiteral("=? WHERE ID=?");
        values << local.value(0, 0);
    }
    if (!Db::exec(sql, values, &why, nullptr, nullptr, m_local)) {
        fail(error, storeFailed(table), why);
        return Step::Failed;
    }
    return Step::Ok;
}

// Reads through the connection that holds the open transaction, so it sees the announcements just
// copied and not yet committed.
bool RemoteDownload::localAnnouncements(QList<qint64>& ids, ExchangeError* error)
{
    RowSet rs;
    QString why;
    if (!Db::load(rs, QStringLiteral("SELECT ID FROM TPubMain ORDER BY ID ASC"), {}, &why, m_local)) {
        fail(error, openFailed(QStringLiteral("TPubMain")), why);
        return false;
    }
    ids.clear();
    for (const auto& r : rs.rows)
        ids << r[0].toLongLong();
    return true;
}

// Runs in five stages that depend on each other: announcements first, since their local IDs drive
// the lots and registrations, then the basic data, the commit and the files. Before the commit any
// stop undoes everything; after it, problems with files only become entries in m_notes and the
// outcome is still Done.
RemoteDownload::Outcome RemoteDownload::download(const QList<qint64>& pubIds, const ExchangeProgress& progress,
                                                 ExchangeError* error)
{
    m_notes.clear();
    if (!isCleared()) {
        fail(error, QStringLiteral("清除历史数据发生错误！"));
        return Outcome::Failed;
    }
    // Rejected before inList() would build `IN ()`. The cleared transaction stays open here, so
    // the caller can try again with a selection.
    if (pubIds.isEmpty()) {
        fail(error, QStringLiteral("请选择至少一个公告！"));
        return Outcome::Failed;
    }
    Step step = Step::Ok;
    // Any stop below rolls the whole download back.
    const auto stopped = [&] {
        // Discards only when a step has gone wrong, so it serves both as the test and as the
        // clean-up.
        if (step == Step::Ok)
            return false;
        discard();
        return true;
    };
    // Meant for use after a stop: whatever is not a cancellation counts as a failure, Ok included.
    const auto result = [&] { return step == Step::Cancelled ? Outcome::Cancelled : Outcome::Failed; };
    // Does nothing once a step has failed, so the first failure and its error text are kept.
    const auto run = [&](const Copy& c) {
        if (step == Step::Ok)
            step = copyTable(c, progress, error);
        return step == Step::Ok;
    };

    // 1. The ticked announcements.
    progress.line(QStringLiteral("开始处理公告数据"));
    {
        Copy c;
        c.table = QStringLiteral("TPubMain");
        c.columns = {QStringLiteral("ID"),       QStringLiteral("PubCode"),     QStringLiteral("PMHName"),
                     QStringLiteral("PubTitle"), QStringLiteral("PubContent"),  QStringLiteral("PubDate"),
                     QStringLiteral("SaleDate"), QStringLiteral("SaleAddress"), QStringLiteral("FJFileName")};
        // One placeholder per selected ID, filled from c.params in the same order.
        c.tail = QStringLiteral("WHERE ID ") + Exchange::inList(int(pubIds.size())) + QStringLiteral(" ORDER BY ID");
        for (qint64 id : pubIds)
            c.params << id;
        c.row = [this](QVariantList& local, const QVariantList&, QString*) {
            // The document's name becomes a path under DB/PubFJ/: only a bare file name is taken.
            const QString name = local[8].toString();
            if (!name.isEmpty() && !Exchange::isBareFileName(name)) {
                m_notes << QStringLiteral("公告") + local[1].toString() + QStringLiteral("的附件文件名无效，已忽略：") +
                               name;
                // The announcement itself is kept and only its file name is emptied; the note
                // tells the user. Positions 8 and 1 are FJFileName and PubCode in the list above.
                local[8] = QString();
            }
            return true;
        };
        if (!run(c)) {
            stopped();
            return result();
        }
    }
    progress.line(QStringLiteral("公告数据下载完毕"));

    // Taken from what arrived, not from pubIds: an announcement deleted centrally in the meantime
    // is simply not followed up.
    QList<qint64> pubs;
    if (!localAnnouncements(pubs, error)) {
        discard();
        return Outcome::Failed;
    }

    // 2. Per announcement: template choices, lots, lot parameters, attachments.
    progress.line(QStringLiteral("开始下载公告选择模板、拍品数据"));
    // Evaluated on the central server, so lot parameters and attachments need just the
    // announcement's ID as their one parameter, however many lots it has.
    const QString lotsOf = QStringLiteral("(SELECT ID FROM TRes WHERE PubID=?)");
    for (qint64 pub : std::as_const(pubs)) {
        Copy model = copyOf(QStringLiteral("TPubModel"),
                            {QStringLiteral("MainID"), QStringLiteral("ID"), QStringLiteral("UseStep"),
                             QStringLiteral("ModelID"), QStringLiteral("ModelName")},
                            QStringLiteral("WHERE MainID=?"), {pub});
        Copy lots = copyOf(QStringLiteral("TRes"),
                           {QStringLiteral("PubID"),     QStringLiteral("ID"),         QStringLiteral("PMSort"),
                            QStringLiteral("ResCode"),   QStringLiteral("ResName"),    QStringLiteral("ProvID"),
                            QStringLiteral("ResType"),   QStringLiteral("PriceStyle"), QStringLiteral("Qty"),
                            QStringLiteral("Unit"),      QStringLiteral("MoneyStart"), QStringLiteral("MoneyStep"),
                            QStringLiteral("ErnMoney"),  QStringLiteral("MoneyLimit"), QStringLiteral("ServerCust"),
                            QStringLiteral("MoneyUnit"), QStringLiteral("FaceStyle"),  QStringLiteral("SaleStu"),
                            QStringLiteral("JJModelID"), QStringLiteral("CJModelID"),  QStringLiteral("LPModelID")},
                           QStringLiteral("WHERE PubID=?"), {pub});
        Copy paras = copyOf(QStringLiteral("TResPara"),
                            {QStringLiteral("ResID"), QStringLiteral("ID"), QStringLiteral("ParaName"),
                             QStringLiteral("ParaType"), QStringLiteral("ParaValue"), QStringLiteral("FormatStr"),
                             QStringLiteral("Unit"), QStringLiteral("DefaultSelect"), QStringLiteral("HisSelect"),
                             QStringLiteral("CalcStr"), QStringLiteral("NoNull")},
                            QStringLiteral("WHERE ResID IN ") + lotsOf, {pub});
        Copy files = copyOf(QStringLiteral("TResFJ"),
                            {QStringLiteral("MainID"), QStringLiteral("ID"), QStringLiteral("FJType"),
                             QStringLiteral("FJName"), QStringLiteral("AsMainMap")},
                            QStringLiteral("WHERE MainID IN ") + lotsOf, {pub});
        // The content is read only to be written to a file; the local table gets the file's name
        // in its place.
        files.extraCentral = {QStringLiteral("ResFJ")};
        files.extraLocal = {QStringLiteral("FileName")};
        files.row = [this](QVariantList& local, const QVariantList& extra, QString* why) {
            // Named by its central ID, whatever name it has centrally.
            const QString name = QString::number(local[1].toLongLong()) +
                                 (local[2].toInt() != 0 ? QStringLiteral(".rvf") : QStringLiteral(".JPG"));
            // localValue() turns a real boolean into 0 or 1 but passes text through, so a flag
            // delivered as "t" is settled here.
            local[4] = Exchange::flagValue(local[4]) ? 1 : 0;
            // Fills the FileName column announced in extraLocal; leaving it out would put one
            // value too few into the INSERT.
            local << name;
            return stage(QStringLiteral("DB/FJImage/") + name, extra[0], why);
        };
        // The || chain ends at the first copy that does not succeed.
        if (!run(model) || !run(lots) || !run(paras) || !run(files)) {
            stopped();
            return result();
        }
    }
    progress.line(QStringLiteral("公告数据下载完毕"));

    // 3. Registrations, then every bidder once.
    progress.line(QStringLiteral("开始下载报名信息"));
    // The same pattern as for the lots: the central server finds the registrations, and one
    // announcement ID is bound.
    const QString registrationsOf = QStringLiteral("(SELECT ID FROM TRegisterMain WHERE PubID=?)");
    for (qint64 pub : std::as_const(pubs)) {
        Copy main = copyOf(QStringLiteral("TRegisterMain"),
                           {QStringLiteral("ID"), QStringLiteral("BillID"), QStringLiteral("DvpID"),
                            QStringLiteral("PubID"), QStringLiteral("PubNo"), QStringLiteral("RegTime"),
                            QStringLiteral("HPCode"), QStringLiteral("EarnestMoney"), QStringLiteral("BZJStu"),
                            QStringLiteral("ZGQRPrinted"), QStringLiteral("CanBuy"), QStringLiteral("AllPP")},
                           QStringLiteral("WHERE PubID=?"), {pub});
        Copy lots =
            copyOf(QStringLiteral("TRegisterResDetail"),
                   {QStringLiteral("MainID"), QStringLiteral("ID"), QStringLiteral("ResID"), QStringLiteral("ResCode"),
                    QStringLiteral("ResName"), QStringLiteral("PMSort"), QStringLiteral("EarnestMoney")},
                   QStringLiteral("WHERE MainID IN ") + registrationsOf, {pub});
        Copy joint =
            copyOf(QStringLiteral("TRegisterUnionDetail"),
                   {QStringLiteral("MainID"), QStringLiteral("ID"), QStringLiteral("DvpID"), QStringLiteral("DvpName")},
                   QStringLiteral("WHERE MainID IN ") + registrationsOf, {pub});
        if (!run(main) || !run(lots) || !run(joint)) {
            stopped();
            return result();
        }
    }
    // Outside the loop and without a filter: a bidder registered for several announcements would
    // otherwise be inserted more than once.
    Copy bidders = copyOf(QStringLiteral("TBuy"),
                          {QStringLiteral("ID"), QStringLiteral("UserType"), QStringLiteral("Name"),
                           QStringLiteral("Code"), QStringLiteral("City"), QStringLiteral("AreaClass"),
                           QStringLiteral("Address"), QStringLiteral("PostCode"), QStringLiteral("HomePage"),
                           QStringLiteral("LinkName"), QStringLiteral("Tel"), QStringLiteral("Mobile"),
                           QStringLiteral("Email"), QStringLiteral("Bank"), QStringLiteral("BankNo")});
    if (!run(bidders)) {
        stopped();
        return result();
    }
    progress.line(QStringLiteral("报名数据下载完毕"));

    // 4. The basic data, each table whole.
    const QString byId = QStringLiteral("ORDER BY ID");
    Copy words = copyOf(QStringLiteral("TWordModel"),
                        {QStringLiteral("ID"), QStringLiteral("ModelName"), QStringLiteral("UseType"),
                         QStringLiteral("NowUse"), QStringLiteral("ResType"), QStringLiteral("ModelContent")},
                        byId);
    Copy faces = copyOf(QStringLiteral("TFaceModel"),
                        {QStringLiteral("ID"), QStringLiteral("ModelType"), QStringLiteral("ModelName"),
                         QStringLiteral("IncludePIC"), QStringLiteral("PICLeft"), QStringLiteral("PICTop"),
                         QStringLiteral("PICWidth"), QStringLiteral("PICHeight"), QStringLiteral("UseStu")},
                        byId);
    faces.remoteWording = false;
    faces.extraCentral = {QStringLiteral("BackImage"), QStringLiteral("ModelTxt")};
    // Template 3 becomes DB/ModelFile/3.JPG and 3.TXT. When one of the two is empty centrally, its
    // old file is marked for deletion; if staging the first fails, the second is not tried.
    faces.row = [this](QVariantList& local, const QVariantList& extra, QString* why) {
        const QString base = QStringLiteral("DB/ModelFile/") + QString::number(local[0].toLongLong());
        return stage(base + QStringLiteral(".JPG"), extra[0], why) &&
               stage(base + QStringLiteral(".TXT"), extra[1], why);
    };
    Copy indicators = copyOf(QStringLiteral("TExdPara"),
                             {QStringLiteral("ID"), QStringLiteral("UseForType"), QStringLiteral("Title")}, byId);
    indicators.remoteWording = false;
    Copy calc = copyOf(QStringLiteral("TCalcField"),
                       {QStringLiteral("ID"), QStringLiteral("PropertyType"), QStringLiteral("PropertyName"),
                        QStringLiteral("CalcStr"), QStringLiteral("FormatStr"), QStringLiteral("Unit")},
                       byId);
    calc.remoteWording = false;
    // Every rate column, insurance and other fees included.
    Copy rates = copyOf(QStringLiteral("TCastRate"),
                        {QStringLiteral("ID"), QStringLiteral("ResType"), QStringLiteral("MarketType"),
                         QStringLiteral("MinMoney"), QStringLiteral("MaxMoney"), QStringLiteral("Rate"),
                         QStringLiteral("RateZR"), QStringLiteral("BXCust"), QStringLiteral("TLCust"),
                         QStringLiteral("OtherCust")},
                        byId);
    rates.remoteWording = false;
    // Positions 3 and 4 are MinMoney and MaxMoney, so inserting a column before them means
    // changing these numbers. The rates and fees keep their fractions.
    rates.row = [](QVariantList& local, const QVariantList&, QString*) {
        local[3] = wholeWan(local[3]);
        local[4] = wholeWan(local[4]);
        return true;
    };
    Copy paddles =
        copyOf(QStringLiteral("THP"), {QStringLiteral("ID"), QStringLiteral("HPCode"), QStringLiteral("UseStu")}, byId);
    paddles.remoteWording = false;

    // Holds pointers to the descriptions above, which therefore have to stay in scope until the
    // loop is done.
    const std::pair<const Copy*, QString> basics[] = {
        {&words, QStringLiteral("文档模板")},          {&faces, QStringLiteral("竞价显示模板")},
        {&indicators, QStringLiteral("拍品扩展指标")}, {&calc, QStringLiteral("计算参数")},
        {&rates, QStringLiteral("服务费比例")},        {&paddles, QStringLiteral("号牌")}};
    for (const auto& [copy, what] : basics) {
        progress.line(QStringLiteral("开始下载基本信息\\") + what);
        if (!run(*copy)) {
            stopped();
            return result();
        }
        progress.line(QStringLiteral("基本信息\\") + what + QStringLiteral("下载完毕"));
    }
    progress.line(QStringLiteral("开始下载基本信息\\基本参数"));
    // copyPara() gets no progress object, so the question whether to stop is asked right after it.
    // This is the last chance to cancel before the commit.
    step = copyPara(error);
    if (step == Step::Ok && progress.stop())
        step = Step::Cancelled;
    if (stopped())
        return result();

    // 5. Commit, then put the files in place.
    if (!m_guard->commit()) {
        // The text is read before discard(), whose rollback could replace the connection's last
        // error.
        fail(error, QStringLiteral("存储数据发生错误！"), m_local.lastError().text());
        discard();
        return Outcome::Failed;
    }
    // The transaction is over, so isCleared() is false from here on and another download needs a
    // new clear().
    m_guard.reset();
    // Comes after the commit because file changes cannot be rolled back: earlier, a failed commit
    // would leave new files beside old rows.
    for (const Staged& s : std::as_const(m_staged)) {
        std::error_code ec;
        if (s.temp.isEmpty()) {
            // A target that does not exist is no error for remove(), and the result in `ec` is not
            // looked at.
            std::filesystem::remove(QFile::encodeName(s.target).toStdString(), ec);
            continue;
        }
        // std::filesystem::rename() replaces an existing target, which QFile::rename() refuses to
        // do.
        std::filesystem::rename(QFile::encodeName(s.temp).toStdString(), QFile::encodeName(s.target).toStdString(), ec);
        if (ec)
            m_notes << QStringLiteral("文件未能写入：") + QDir::toNativeSeparators(s.target);
    }
    // The entries have been dealt with; left in the list, a later discard() would go after their
    // temporary names again.
    m_staged.clear();
    // Every bid, result and registration was replaced: no letter may outlive its row.
    if (!LetterFiles::removeAllLetters())
        m_notes << QStringLiteral("旧的确认书文件未能全部删除：") +
                       QDir::toNativeSeparators(Arv::appPath(QStringLiteral("DB")));
    return Outcome::Done;
}
