#include "data/DbBuilder.h"

#include "projection/LabelFile.h"

#include <QAtomicInt>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool readResource(const QString& path, QString* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("missing built-in script %1").arg(path));
    *out = QString::fromUtf8(f.readAll());
    return true;
}

// A connection of its own, so that building or inspecting a database never disturbs TDM's.
class PrivateConnection
{
public:
    // `mustExist`: open an existing file read-write without ever creating one.
    PrivateConnection(const QString& file, bool mustExist)
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("arv_builder_%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        if (mustExist) {
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?mode=rw"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        } else {
            db.setDatabaseName(file);
        }
        if (!db.open())
            m_error = db.lastError().text();
    }
    ~PrivateConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    PrivateConnection(const PrivateConnection&) = delete;
    PrivateConnection& operator=(const PrivateConnection&) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    QString m_error;
};

// ---- Default display templates -------------------------------------------------------------------

constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 768;

// Windows colour value: red in the low byte.
constexpr int winRgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

constexpr int kWhite = winRgb(255, 255, 255);
constexpr int kGold = winRgb(255, 215, 0);
constexpr int kPale = winRgb(210, 225, 255);
constexpr int kBidRed = winRgb(255, 90, 70);

struct LabelStyle
{
    int size = 28;
    int color = kWhite;
    bool bold = false;
    bool centred = false; // centred on the window
};

TDisplayText label(int left, int top, int width, const QString& text, const LabelStyle& st)
{
    TDisplayText t;
    t.Left = left;
    t.Top = top;
    t.Right = left + width;
    t.Bottom = top + st.size * 2; // points to pixels with room for the line height
    t.WorWarpWZCount = 10;
    t.Text = text;
    t.FontName = QStringLiteral("宋体");
    t.FontSize = st.size;
    t.FontColor = st.color;
    t.FontBold = st.bold;
    t.UseShadow = true;
    t.ShadowColor = 0;
    t.HShowCenter = st.centred;
    return t;
}

TDisplayText centred(int top, const QString& text, int size, int color, bool bold = false)
{
    return label(40, top, kPageWidth - 80, text, {size, color, bold, true});
}

struct ShippedTemplate
{
    int id;
    const char16_t* name;
    int type;
    QColor top;
    QColor bottom;
};

// The rows of seed.sql; a template is only completed when its row still is the shipped one.
constexpr int kShippedCount = 5;
const ShippedTemplate kShipped[kShippedCount] = {
    {1, u"系统名称", 0, QColor(0x0B, 0x1E, 0x4A), QColor(0x1F, 0x4E, 0x9A)},
    {2, u"竞价显示", 5, QColor(0x08, 0x16, 0x36), QColor(0x17, 0x38, 0x66)},
    {3, u"流拍显示", 6, QColor(0x22, 0x27, 0x33), QColor(0x4A, 0x52, 0x63)},
    {4, u"交易成功", 7, QColor(0x4A, 0x06, 0x0C), QColor(0x9C, 0x14, 0x1E)},
    {5, u"标准竞价显示", 5, QColor(0x08, 0x16, 0x36), QColor(0x17, 0x38, 0x66)},
};

QList<TDisplayText> shippedLabels(int id)
{
    switch (id) {
    case 1:
        return {
            centred(150, QStringLiteral("[<主办单位名称>]"), 32, kGold, true),
            [] {
                // Sale names run long; breaking keeps them on the page.
                TDisplayText t = centred(300, QStringLiteral("[<拍卖会名称>]"), 40, kWhite, true);
                t.WorWarp = true;
                t.WorWarpWZCount = 18;
                t.Bottom = t.Top + 200;
                return t;
            }(),
            centred(620, QStringLiteral("[<当前时间>]"), 24, kPale),
        };
    case 2: {
        // The lot picture fills the left (88, 208, 313 x 441); the figures stand to its right.
        constexpr int x = 440;
        constexpr int w = kPageWidth - 40 - x;
        return {
            centred(40, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(110, QStringLiteral("[<拍品名称>]"), 32, kWhite, true),
            label(x, 215, w, QStringLiteral("拍品编号：[<拍品编码>]"), {24, kPale}),
            label(x, 270, w, QStringLiteral("起始价：[<起始价>]"), {24, kPale}),
            label(x, 325, w, QStringLiteral("增价幅度：[<增价幅度>]"), {24, kPale}),
            label(x, 380, w, QStringLiteral("计量单位：[<单位>]"), {24, kPale}),
            label(x, 460, w, QStringLiteral("当前号牌：[<号牌>]"), {40, kGold, true}),
            label(x, 555, w, QStringLiteral("当前总价：[<总价>]"), {36, kBidRed, true}),
            label(x, 635, w, QStringLiteral("美元：[<美圆总价>]"), {18, kPale}),
            label(x, 668, w, QStringLiteral("港币：[<港币总价>]"), {18, kPale}),
            label(x, 701, w, QStringLiteral("欧元：[<欧圆总价>]"), {18, kPale}),
        };
    }
    case 5:
        // No picture: the figures take the whole width.
        return {
            centred(40, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(105, QStringLiteral("[<拍品名称>]"), 36, kWhite, true),
            centred(195, QStringLiteral("拍品编号：[<拍品编码>]　　计量单位：[<单位>]"), 24, kPale),
            centred(250, QStringLiteral("起始价：[<起始价>]　　增价幅度：[<增价幅度>]"), 24, kPale),
            centred(335, QStringLiteral("当前号牌：[<号牌>]"), 44, kGold, true),
            centred(450, QStringLiteral("当前总价：[<总价>]"), 44, kBidRed, true),
            centred(575, QStringLiteral("美元：[<美圆总价>]"), 20, kPale),
            centred(618, QStringLiteral("港币：[<港币总价>]"), 20, kPale),
            centred(661, QStringLiteral("欧元：[<欧圆总价>]"), 20, kPale),
        };
    case 3:
        return {
            centred(60, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(200, QStringLiteral("[<拍品名称>]"), 36, kWhite, true),
            centred(290, QStringLiteral("拍品编号：[<拍品编码>]"), 24, kPale),
            centred(400, QStringLiteral("流拍"), 96, winRgb(255, 220, 120), true),
        };
    case 4:
        return {
            centred(60, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(170, QStringLiteral("[<拍品名称>]"), 36, kWhite, true),
            centred(260, QStringLiteral("交易成功"), 72, kGold, true),
            centred(430, QStringLiteral("竞得号牌：[<号牌>]"), 40, kWhite, true),
            centred(530, QStringLiteral("成交价：[<成交价>]"), 40, kGold, true),
        };
    default:
        return {};
    }
}

// A vertical gradient with a soft light from above and a gold double frame; no text, so the
// template's own labels are all the audience reads.
QImage backgroundImage(const QColor& top, const QColor& bottom)
{
    QImage img(kPageWidth, kPageHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fade(0, 0, 0, kPageHeight);
    fade.setColorAt(0, top);
    fade.setColorAt(1, bottom);
    p.fillRect(img.rect(), fade);

    QRadialGradient glow(kPageWidth / 2.0, kPageHeight * 0.25, kPageWidth * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 46));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);

    const QColor gold(0xC9, 0xA4, 0x4C);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 4));
    p.drawRect(QRectF(14, 14, kPageWidth - 28, kPageHeight - 28));
    QColor thin = gold;
    thin.setAlpha(150);
    p.setPen(QPen(thin, 1));
    p.drawRect(QRectF(24.5, 24.5, kPageWidth - 49, kPageHeight - 49));
    p.end();
    return img;
}

bool saveJpeg(const QImage& img, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (!img.save(&f, "JPG", 90)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool writeShippedTemplateFiles(const QString& dbFile, const QString& modelDir, QString* error)
{
    PrivateConnection conn(dbFile, true);
    if (!conn.isOpen())
        return fail(error, QStringLiteral("cannot open %1: %2").arg(dbFile, conn.error()));
    QSqlQuery q(conn.db());
    if (!q.exec(QStringLiteral("Select ID, ModelName, ModelType from TFaceModel where ID<=%1").arg(kShippedCount)))
        return fail(error, QStringLiteral("cannot read TFaceModel: %1").arg(q.lastError().text()));
    while (q.next()) {
        for (const ShippedTemplate& t : kShipped) {
            if (q.value(0).toInt() != t.id || q.value(1).toString() != QString::fromUtf16(t.name) ||
                q.value(2).toInt() != t.type)
                continue;
            const QString base = modelDir + QLatin1Char('/') + QString::number(t.id);
            const QString txt = base + QStringLiteral(".TXT");
            const QString jpg = base + QStringLiteral(".JPG");
            // One file present means the house has worked on the template: leave it as it is.
            if (QFileInfo::exists(txt) || QFileInfo::exists(jpg))
                continue;
            if (!saveLabelFile(txt, shippedLabels(t.id)))
                return fail(error, QStringLiteral("cannot write %1").arg(txt));
            if (!saveJpeg(backgroundImage(t.top, t.bottom), jpg))
                return fail(error, QStringLiteral("cannot write %1").arg(jpg));
        }
    }
    return true;
}

bool copyMissingFiles(const QString& fromDir, const QString& toDir, QString* error)
{
    const QDir from(fromDir);
    const QDir to(toDir);
    QDirIterator it(fromDir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = from.relativeFilePath(src);
        const QString dst = to.filePath(rel);
        if (QFileInfo::exists(dst))
            continue;
        if (!to.mkpath(QFileInfo(rel).path()) || !QFile::copy(src, dst))
            return fail(error, QStringLiteral("cannot copy %1 to %2").arg(src, dst));
    }
    return true;
}

} // namespace

QStringList DbBuilder::splitSqlStatements(const QString& script)
{
    QStringList out;
    QString cur;
    QStringList leading; // the first words of the statement, upper case
    QString word;
    QString lastWord;
    bool trigger = false;

    auto endWord = [&] {
        if (word.isEmpty())
            return;
        lastWord = word.toUpper();
        if (leading.size() < 3) {
            leading << lastWord;
            trigger = leading.size() >= 2 && leading[0] == u"CREATE" &&
                      (leading[1] == u"TRIGGER" ||
                       (leading.size() == 3 && (leading[1] == u"TEMP" || leading[1] == u"TEMPORARY") &&
                        leading[2] == u"TRIGGER"));
        }
        word.clear();
    };
    auto flush = [&] {
        const QString s = cur.trimmed();
        if (!s.isEmpty())
            out << s;
        cur.clear();
        leading.clear();
        lastWord.clear();
        trigger = false;
    };

    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            endWord();
            while (i < n && script[i] != u'\n')
                ++i;
            cur += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            endWord();
            i += 2;
            while (i + 1 < n && !(script[i] == u'*' && script[i + 1] == u'/'))
                ++i;
            ++i; // onto the closing '/'
            cur += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            endWord();
            const QChar close = c == u'[' ? QChar(u']') : c;
            cur += c;
            for (++i; i < n; ++i) {
                cur += script[i];
                if (script[i] != close)
                    continue;
                if (close != u']' && i + 1 < n && script[i + 1] == close) { // doubled quote
                    cur += script[++i];
                    continue;
                }
                break;
            }
            lastWord.clear();
            continue;
        }
        if (c == u';') {
            endWord();
            if (trigger && lastWord != u"END") {
                cur += c;
                lastWord.clear();
                continue;
            }
            flush();
            continue;
        }
        if (c.isLetterOrNumber() || c == u'_') {
            word += c;
        } else {
            endWord();
            if (!c.isSpace())
                lastWord = c;
        }
        cur += c;
    }
    endWord();
    flush();
    return out;
}

bool DbBuilder::runSqlScript(const QSqlDatabase& db, const QString& script, QString* error)
{
    QSqlQuery q(db);
    for (const QString& stmt : splitSqlStatements(script)) {
        if (!q.exec(stmt))
            return fail(error, QStringLiteral("%1 (in: %2)").arg(q.lastError().text(), stmt.left(80)));
    }
    return true;
}

bool DbBuilder::insertMissingLetterTemplates(const QSqlDatabase& db, QString* error)
{
    struct Shipped
    {
        int useType;
        const char16_t* name;
        const char* file;
    };
    const Shipped shipped[] = {
        {0, u"最高报价确认书（通用）", ":/arv/data/letters/highbid.html"},
        {1, u"成交确认书（通用）", ":/arv/data/letters/sale.html"},
        {2, u"竞买资格确认通知书（通用）", ":/arv/data/letters/qualification.html"},
        {3, u"服务费收缴核算单（通用）", ":/arv/data/letters/servicefee.html"},
    };
    QSqlQuery q(db);
    for (const Shipped& t : shipped) {
        q.prepare(QStringLiteral("Select count(*) from TWordModel where UseType=?"));
        q.addBindValue(t.useType);
        if (!q.exec() || !q.next())
            return fail(error, QStringLiteral("cannot read TWordModel: %1").arg(q.lastError().text()));
        if (q.value(0).toInt() > 0)
            continue;
        QString html;
        if (!readResource(QString::fromLatin1(t.file), &html, error))
            return false;
        // The sources write a placeholder as {{name}}; in HTML text it is [&lt;name&gt;].
        html.replace(QStringLiteral("{{"), QStringLiteral("[&lt;"))
            .replace(QStringLiteral("}}"), QStringLiteral("&gt;]"));
        q.prepare(QStringLiteral("Insert into TWordModel (ModelName, UseType, ResType, NowUse, ModelContent) "
                                 "values (?, ?, 13, 1, ?)"));
        q.addBindValue(QString::fromUtf16(t.name));
        q.addBindValue(t.useType);
        q.addBindValue(html.toUtf8());
        if (!q.exec())
            return fail(error, QStringLiteral("cannot write TWordModel: %1").arg(q.lastError().text()));
    }
    return true;
}

bool buildFreshDatabase(const QString& dbFile, QString* error)
{
    const QFileInfo target(dbFile);
    if (target.exists())
        return fail(error, QStringLiteral("%1 already exists").arg(dbFile));
    if (!QDir().mkpath(target.absolutePath()))
        return fail(error, QStringLiteral("cannot create folder %1").arg(target.absolutePath()));

    QString scripts[3];
    const char* names[3] = {":/arv/data/schema.sql", ":/arv/data/regions.sql", ":/arv/data/seed.sql"};
    for (int i = 0; i < 3; ++i)
        if (!readResource(QString::fromLatin1(names[i]), &scripts[i], error))
            return false;

    QString tempPath;
    {
        QTemporaryFile reserve(target.absoluteFilePath() + QStringLiteral(".XXXXXX.building"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return fail(error, QStringLiteral("cannot create a file in %1").arg(target.absolutePath()));
        tempPath = reserve.fileName();
    }

    QString why;
    {
        PrivateConnection conn(tempPath, false);
        if (!conn.isOpen()) {
            why = conn.error();
        } else {
            QSqlDatabase db = conn.db();
            if (!db.transaction()) {
                why = db.lastError().text();
            } else {
                bool ok = true;
                for (const QString& s : scripts)
                    if (ok)
                        ok = DbBuilder::runSqlScript(db, s, &why);
                if (ok)
                    ok = DbBuilder::insertMissingLetterTemplates(db, &why);
                if (!ok)
                    db.rollback();
                else if (!db.commit())
                    why = db.lastError().text();
            }
        }
    }
    // rename() refuses an existing target, so a file that appeared meanwhile is kept.
    if (why.isEmpty() && !QFile::rename(tempPath, target.absoluteFilePath()))
        why = QStringLiteral("cannot rename %1 to %2").arg(tempPath, dbFile);
    if (!why.isEmpty()) {
        QFile::remove(tempPath);
        QFile::remove(tempPath + QStringLiteral("-journal"));
        return fail(error, why);
    }
    return true;
}

bool layoutAppFolder(const QString& appDir, const QString& distDir, bool remoteSite, QString* error)
{
    static const char* const kFolders[] = {
        "DB",
        "DB/PubFJ",
        "DB/FJImage",
        "DB/ModelFile",
        "DB/HighPriceDoc",
        "DB/SaleEnDoc",
        "DB/RegisterEnDoc",
        "DB/ServerCustDoc",
        "DB/HPSelectBack",
        "Img",
        "Bak",
        "BasicExcel",
        "BasicBackImg",
        "Help",
        "DisplayWork",
    };
    const QDir app(appDir);
    for (const char* f : kFolders)
        if (!app.mkpath(QString::fromLatin1(f)))
            return fail(error, QStringLiteral("cannot create %1").arg(app.filePath(QString::fromLatin1(f))));

    const QString dbFile = app.filePath(remoteSite ? QStringLiteral("DB/YDZYDB.dat") : QStringLiteral("DB/ZYDB.dat"));
    if (!QFileInfo::exists(dbFile) && !buildFreshDatabase(dbFile, error))
        return false;
    if (!writeShippedTemplateFiles(dbFile, app.filePath(QStringLiteral("DB/ModelFile")), error))
        return false;

    const QString hpBack = app.filePath(QStringLiteral("DB/HPSelectBack/HPSelectBack.JPG"));
    if (!QFileInfo::exists(hpBack) &&
        !saveJpeg(backgroundImage(QColor(0x0E, 0x3B, 0x2E), QColor(0x1F, 0x6B, 0x4F)), hpBack))
        return fail(error, QStringLiteral("cannot write %1").arg(hpBack));

    if (!distDir.isEmpty() && QFileInfo(distDir).isDir() && !copyMissingFiles(distDir, appDir, error))
        return false;
    return true;
}
