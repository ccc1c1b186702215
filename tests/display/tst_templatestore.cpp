// The display template store: a template's row, background and labels saved and removed together.

#include "../support/FreshAppFolder.h"
#include "display/DisplayTemplateStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

// A template is one TFaceModel row plus a .JPG and a .TXT file named through its ID. The tests
// look at the row and at the files separately, so a save or remove that changes only one of them
// is noticed.
class TestTemplateStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void savesAndLoadsTogether();
    void failedSaveKeepsRowAndFiles_data();
    void failedSaveKeepsRowAndFiles();
    void removeTakesRowThenFiles();
    void listsByCategoryAndName();

private:
    // The same text always gives an equal list, so a test can call this again to get the expected
    // value instead of keeping the first list.
    static QList<TDisplayText> labels(const QString& text)
    {
        TDisplayText t;
        t.Left = 40;
        t.Top = 60;
        t.Right = 300;
        t.Bottom = 110;
        t.Text = text;
        t.FontName = QStringLiteral("宋体");
        t.FontSize = 28;
        return {t};
    }
    // The size of 64 by 48 is what the load test compares; the colour only makes the old and new
    // pictures differ.
    static QImage picture(const QColor& c)
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
    // A file that cannot be opened gives a marker instead of nothing, so a lost file never
    // compares equal to an empty one.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // QVERIFY2 returns from this helper only. A failing statement marks the test as failed, but
    // the calling test carries on with its next line.
    static void exec(const QString& sql)
    {
        QString error;
        QVERIFY2(Db::exec(sql, {}, &error), qPrintable(error));
    }

    std::unique_ptr<FreshAppFolder> m_app;
};

void TestTemplateStore::init()
{
    // If the folder cannot be set up, Qt Test skips the test function itself, so the tests need
    // not check m_app again.
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
}

// Releasing the folder here means the old one is gone before init builds the next; assigning over
// it would create the new one first.
void TestTemplateStore::cleanup()
{
    m_app.reset();
}

void TestTemplateStore::savesAndLoadsTogether()
{
    DisplayTemplateRow row;
    row.name = QStringLiteral("夜场竞价");
    row.type = 5;
    row.includePic = true;
    row.picArea = QRect(88, 208, 313, 441);
    // save writes the new ID into the row it is given, and later calls need that ID to reach the
    // same template.
    QVERIFY(DisplayTemplateStore::save(row, picture(Qt::darkBlue), labels(QStringLiteral("[<号牌>]"))));
    QVERIFY(row.id > 0);

    DisplayTemplateRow back;
    bool found = false;
    QVERIFY(DisplayTemplateStore::loadRow(row.id, back, found));
    QVERIFY(found);
    QCOMPARE(back.name, row.name);
    QCOMPARE(back.type, 5);
    QVERIFY(back.includePic);
    QCOMPARE(back.picArea, row.picArea);
    QList<TDisplayText> read;
    QVERIFY(DisplayTemplateStore::loadLabels(row.id, read));
    QCOMPARE(read, labels(QStringLiteral("[<号牌>]")));
    QImage bg;
    QString key;
    // The key starts empty, so the first call decodes the picture and fills the key in. Passing
    // the same key again yields Unchanged, while the later call without a key loads afresh.
    QCOMPARE(DisplayTemplateStore::loadBackground(row.id, bg, &key), DisplayTemplateStore::Background::Loaded);
    QCOMPARE(bg.size(), QSize(64, 48));
    // The same file is not decoded twice.
    QCOMPARE(DisplayTemplateStore::loadBackground(row.id, bg, &key), DisplayTemplateStore::Background::Unchanged);

    // A save without a background keeps the one stored; an unknown ID has no row and no files.
    row.name = QStringLiteral("夜场");
    // The row now has an ID, so this save changes the existing template. A null image means that
    // the background is left alone, not that it is removed.
    QVERIFY(DisplayTemplateStore::save(row, QImage(), labels(QStringLiteral("[<总价>]"))));
    QCOMPARE(DisplayTemplateStore::loadBackground(row.id, bg), DisplayTemplateStore::Background::Loaded);
    // An unknown ID is not a read error: the call succeeds and found tells that there is no row.
    QVERIFY(DisplayTemplateStore::loadRow(9999, back, found));
    QVERIFY(!found);
    QCOMPARE(DisplayTemplateStore::loadBackground(9999, bg), DisplayTemplateStore::Background::None);
    QVERIFY(DisplayTemplateStore::loadLabels(9999, read) && read.isEmpty());
}

// One row for each of the three places where a save can fail: the database row, the label file and
// the background file.
void TestTemplateStore::failedSaveKeepsRowAndFiles_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("row refused") << QStringLiteral("row");
    QTest::newRow("label file cannot be written") << QStringLiteral("labels");
    QTest::newRow("background file cannot be written") << QStringLiteral("background");
}

// Whatever fails, the template stays as it was: row, background and labels.
void TestTemplateStore::failedSaveKeepsRowAndFiles()
{
    QFETCH(QString, how);
    DisplayTemplateRow row;
    row.name = QStringLiteral("旧模板");
    row.type = 7;
    QVERIFY(DisplayTemplateStore::save(row, picture(Qt::red), labels(QStringLiteral("旧"))));
    const QString jpg = DisplayTemplateStore::filePath(row.id, ".JPG");
    const QString txt = DisplayTemplateStore::filePath(row.id, ".TXT");
    // The bytes are taken after a good first save, so the comparison below shows that the old
    // files are unchanged and not merely present.
    const QByteArray oldJpg = bytes(jpg);
    const QByteArray oldTxt = bytes(txt);

    if (how == u"row") {
        // The template already has a row, so the second save is an update and the trigger makes
        // the database refuse it.
        exec(QStringLiteral("create trigger refuse before update on TFaceModel begin select raise(abort, 'no'); end"));
    } else {
        // A folder where the new file has to go: it can be neither written nor renamed into place.
        const QString blocked = how == u"labels" ? txt : jpg;
        // The old file has to go first, since a folder cannot be created under a name that a file
        // holds.
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkpath(blocked));
        // The inner folder keeps the blocking folder from being empty, so a plain directory
        // removal cannot clear it out of the way.
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    }
    // The copy keeps the ID, so the failing save aims at the stored template and does not add a
    // second one.
    DisplayTemplateRow changed = row;
    changed.name = QStringLiteral("新模板");
    QString error;
    QVERIFY(!DisplayTemplateStore::save(changed, picture(Qt::green), labels(QStringLiteral("新")), &error));
    QVERIFY(!error.isEmpty());

    DisplayTemplateRow back;
    bool found = false;
    QVERIFY(DisplayTemplateStore::loadRow(row.id, back, found) && found);
    QCOMPARE(back.name, QStringLiteral("旧模板"));
    // The file that was swapped for a folder has no old bytes left to compare, so each blocked
    // case checks only the other file.
    if (how != u"background")
        QCOMPARE(bytes(jpg), oldJpg);
    if (how != u"labels")
        QCOMPARE(bytes(txt), oldTxt);
    const QStringList left =
        QDir(Arv::appPath(QStringLiteral("DB/ModelFile"))).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // QDir::Files passes over the blocking folder, so one file is expected in the blocked cases
    // and two when the row was refused. A temporary file left behind would raise the count.
    QCOMPARE(left.size(), 2 - (how == u"row" ? 0 : 1)); // no half-written files beside them
}

void TestTemplateStore::removeTakesRowThenFiles()
{
    DisplayTemplateRow row;
    row.name = QStringLiteral("中场");
    row.type = 8;
    QVERIFY(DisplayTemplateStore::save(row, picture(Qt::gray), labels(QStringLiteral("休息"))));
    const QString jpg = DisplayTemplateStore::filePath(row.id, ".JPG");

    // With the delete refused by the database, remove must report failure and the picture must
    // still be there, which is only so if the row is dealt with before the files.
    exec(QStringLiteral("create trigger keep before delete on TFaceModel begin select raise(abort, 'no'); end"));
    QVERIFY(!DisplayTemplateStore::remove(row.id));
    QVERIFY(QFile::exists(jpg));
    exec(QStringLiteral("drop trigger keep"));

    QVERIFY(DisplayTemplateStore::remove(row.id));
    // Starts as true so that loadRow has to clear it for the check to pass.
    bool found = true;
    DisplayTemplateRow back;
    QVERIFY(DisplayTemplateStore::loadRow(row.id, back, found));
    QVERIFY(!found);
    QVERIFY(!QFile::exists(jpg));
    QVERIFY(!QFile::exists(DisplayTemplateStore::filePath(row.id, ".TXT")));
}

void TestTemplateStore::listsByCategoryAndName()
{
    // The names are saved out of order, and one has another category, so neither saving order nor
    // a missing filter could give the expected list. No picture and no labels are needed for a
    // save.
    for (const auto& [name, type] : {std::pair{u"乙", 5}, {u"甲", 5}, {u"丙", 0}}) {
        DisplayTemplateRow row;
        row.name = QString::fromUtf16(name);
        row.type = type;
        QVERIFY(DisplayTemplateStore::save(row, QImage(), {}));
    }
    RowSet all;
    QVERIFY(DisplayTemplateStore::list(all));
    RowSet bidding;
    QVERIFY(DisplayTemplateStore::list(bidding, 5));
    QCOMPARE(all.rowCount(), 5 + 3); // the shipped ones and these
    QStringList names;
    for (int r = 0; r < bidding.rowCount(); ++r)
        names << bidding.value(r, QStringLiteral("ModelName")).toString();
    // The order follows the character codes, not pronunciation: 乙 is U+4E59, 标 U+6807, 甲 U+7532
    // and 竞 U+7ADE. The type 0 template 丙 is absent because the list was asked for type 5.
    QCOMPARE(names, (QStringList{QStringLiteral("乙"), QStringLiteral("标准竞价显示"), QStringLiteral("甲"),
                                 QStringLiteral("竞价显示")}));
    // Categories come in ascending order, so type 0 leads the full list, and the first template ID
    // must belong to that category as well.
    QCOMPARE(all.value(0, QStringLiteral("ModelType")).toInt(), 0);
    DisplayTemplateRow first;
    bool found = false;
    QVERIFY(DisplayTemplateStore::loadRow(DisplayTemplateStore::firstTemplateId(), first, found) && found);
    QCOMPARE(first.type, 0);
}

QTEST_MAIN(TestTemplateStore)
#include "tst_templatestore.moc"
