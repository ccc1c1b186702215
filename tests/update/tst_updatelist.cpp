// The update list: pending entries against the installed stamp, entry parts, and which local paths
// the updater accepts.
#include "common/AnsiText.h"
#include "update/UpdateList.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the pure text handling of the update list, from the file to single entries.
// UpdateList::read turns a file into lines, BuildPendingList picks those newer than the installed
// stamp, SplitEntry takes the remaining text apart, and packageRelativePath and IsSafeLocalPath
// judge where a file belongs. Apart from the reading test, which writes two small files, the cases
// are tables of input and expected output and need no application folder.
class TestUpdateList : public QObject
{
    Q_OBJECT
private slots:
    void pendingList_data();
    void pendingList();
    void splitEntry_data();
    void splitEntry();
    void safeLocalPath_data();
    void safeLocalPath();
    void readsAnsiAndUtf8Lists();
};

void TestUpdateList::pendingList_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QStringList>("pending"); // "stamp|text", newest line first
    // The greatest stamp among the lines and the installed one; with nothing newer it stays at the
    // installed stamp.
    QTest::addColumn<QString>("highest");

    // The first ten characters are the stamp and the rest is the text: "2024020101" is above
    // "2024011501", while "2024010101" is below and drops out.
    QTest::newRow("older and newer line")
        << QStringList{u"2024010101[CLIENT]a.exe\ta.exe"_s, u"2024020101[SQL]b.sql\tb.sql"_s} << "2024011501"
        << QStringList{u"2024020101|[SQL]b.sql\tb.sql"_s} << "2024020101";
    QTest::newRow("equal stamp is not pending")
        << QStringList{u"2024011501[CLIENT]a.exe\ta.exe"_s} << "2024011501" << QStringList{} << "2024011501";
    QTest::newRow("same text under two newer stamps once, from the newest line")
        << QStringList{u"2024020101[CLIENT]a.exe\ta.exe"_s, u"2024030101[SQL]c.sql\tc.sql"_s,
                       u"2024040101[CLIENT]a.exe\ta.exe"_s}
        << "2024010101" << QStringList{u"2024040101|[CLIENT]a.exe\ta.exe"_s, u"2024030101|[SQL]c.sql\tc.sql"_s}
        << "2024040101";
    QTest::newRow("empty list") << QStringList{} << "2024010101" << QStringList{} << "2024010101";
    QTest::newRow("only older stamps") << QStringList{u"2023010101[CLIENT]a.exe\ta.exe"_s, u"2023120101[SQL]x\tx"_s}
                                       << "2024010101" << QStringList{} << "2024010101";
    // "2025" is greater than "2024010101" at the fourth character. Nothing follows the stamp, yet
    // the entry counts and isEmpty() is false.
    QTest::newRow("short newer line gives an empty, still pending text")
        << QStringList{u"2025"_s} << "2024010101" << QStringList{u"2025|"_s} << "2025";
    // The blank line in the middle has an empty stamp, which is not greater than the empty
    // installed one, so it is not pending.
    QTest::newRow("empty installed stamp takes every line")
        << QStringList{u"2024010101[CLIENT]a\ta"_s, u""_s, u"2024010102[SQL]b\tb"_s} << ""
        << QStringList{u"2024010102|[SQL]b\tb"_s, u"2024010101|[CLIENT]a\ta"_s} << "2024010102";
    // At the fifth character '5' < '9' < 'A', so both lines are newer. The result still follows
    // reversed line order, not stamp order: 2024900000 is first although 2024A00000 is the
    // highest.
    QTest::newRow("stamps compare by character code, not as numbers")
        << QStringList{u"2024A00000[CLIENT]a\ta"_s, u"2024900000[CLIENT]b\tb"_s} << "2024500000"
        << QStringList{u"2024900000|[CLIENT]b\tb"_s, u"2024A00000|[CLIENT]a\ta"_s} << "2024A00000";
    // Repeats are found by exact text, so "[SQL]" and "[sql]" both stay, again with the later line
    // first.
    QTest::newRow("texts differing only in case are two entries")
        << QStringList{u"2024020101[SQL]x.sql\tx.sql"_s, u"2024020101[sql]x.sql\tx.sql"_s} << "2024010101"
        << QStringList{u"2024020101|[sql]x.sql\tx.sql"_s, u"2024020101|[SQL]x.sql\tx.sql"_s} << "2024020101";
}

void TestUpdateList::pendingList()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, installed);
    QFETCH(QStringList, pending);
    QFETCH(QString, highest);
    const UpdateList::PendingList p = UpdateList::BuildPendingList(lines, installed);
    // Each entry is flattened to "stamp|text", so one comparison covers stamps, texts and their
    // order.
    QStringList got;
    for (const UpdateList::Pending& e : p.entries)
        got << e.stamp + QLatin1Char('|') + e.text;
    QCOMPARE(got, pending);
    QCOMPARE(p.highestStamp, highest);
    QCOMPARE(p.isEmpty(), pending.isEmpty());
}

void TestUpdateList::splitEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("localPath");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("packagePath");

    // The local path keeps its backslashes, while the path inside the package uses slashes below a
    // folder named after the kind.
    QTest::newRow("client in a subfolder") << "[CLIENT]Help\\说明 1.htm\tHelp/说明 1.htm"
                                           << "CLIENT"
                                           << "Help\\说明 1.htm"
                                           << "Help/说明 1.htm"
                                           << "CLIENT/Help/说明 1.htm";
    // The package path is built from the local name; the server's "01_v2.sql" matters only for the
    // download.
    QTest::newRow("script") << "[SQL]01.sql\t01_v2.sql"
                            << "SQL"
                            << "01.sql"
                            << "01_v2.sql"
                            << "SQL/01.sql";
    // The kind is reported as written, but the folder is the upper-case "SQL".
    QTest::newRow("kind in another case still downloads") << "[sql]x.sql\tx.sql"
                                                          << "sql"
                                                          << "x.sql"
                                                          << "x.sql"
                                                          << "SQL/x.sql";
    // The first closing bracket ends the kind; later ones belong to the path.
    QTest::newRow("path with a bracket after the kind") << "[CLIENT]a]b.txt\ta]b.txt"
                                                        << "CLIENT"
                                                        << "a]b.txt"
                                                        << "a]b.txt"
                                                        << "CLIENT/a]b.txt";
    // An empty package path is the sign that an entry has no file to fetch.
    QTest::newRow("other kind carries no file") << "[DOC]x.doc\tx.doc"
                                                << "DOC"
                                                << "x.doc"
                                                << "x.doc"
                                                << "";
    // Without a tab the whole rest is the local path and the server name stays empty.
    QTest::newRow("no tab") << "[CLIENT]a.exe"
                            << "CLIENT"
                            << "a.exe"
                            << ""
                            << "CLIENT/a.exe";
    QTest::newRow("empty text") << ""
                                << ""
                                << ""
                                << ""
                                << "";
}

void TestUpdateList::splitEntry()
{
    QFETCH(QString, text);
    const UpdateList::Entry e = UpdateList::SplitEntry(text);
    QTEST(e.kind, "kind");
    QTEST(e.localPath, "localPath");
    QTEST(e.serverName, "serverName");
    QTEST(UpdateList::packageRelativePath(e), "packagePath");
}

void TestUpdateList::safeLocalPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("file") << "ArvFloor.exe" << true;
    QTest::newRow("subfolder, Windows separators") << "Help\\Help.htm" << true;
    QTest::newRow("subfolder, slashes") << "Img/Skin.Skn" << true;
    // A single dot as a segment is accepted when a name follows; a path that is only "." is
    // refused below.
    QTest::newRow("dot segment stays inside") << ".\\DB\\x.dat" << true;
    // Two dots matter as a whole segment, not inside a name.
    QTest::newRow("dots inside a name") << "a..b.txt" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("absolute, slash") << "/etc/passwd" << false;
    QTest::newRow("absolute, backslash") << "\\Windows\\x.dll" << false;
    QTest::newRow("UNC") << "\\\\server\\share\\x" << false;
    QTest::newRow("drive letter") << "C:\\Windows\\x.dll" << false;
    // "C:x.dll" has no separator after the colon, yet on Windows it means the current folder of
    // drive C, so it is refused like a full drive path.
    QTest::newRow("drive-relative") << "C:x.dll" << false;
    QTest::newRow("alternate stream") << "a.txt:evil" << false;
    QTest::newRow("parent") << "..\\x.exe" << false;
    QTest::newRow("parent in the middle") << "Help\\..\\..\\x.exe" << false;
    // Resolved, this would end up inside the folder; it is refused all the same, since a parent
    // segment is enough.
    QTest::newRow("parent back inside") << "Help/../x.exe" << false;
    // Windows drops trailing dots and blanks from names, so segments made only of them are
    // refused, as in the next row.
    QTest::newRow("three dots") << "...\\x.exe" << false;
    QTest::newRow("dots and blank") << ".. \\x.exe" << false;
    QTest::newRow("only a dot") << "." << false;
    // The tab is also the separator between local path and server name in a list line.
    QTest::newRow("control character") << "a\tb" << false;
}

void TestUpdateList::safeLocalPath()
{
    QFETCH(QString, path);
    QTEST(UpdateList::IsSafeLocalPath(path), "safe");
}

void TestUpdateList::readsAnsiAndUtf8Lists()
{
    QTemporaryDir dir;
    const QString ansi = dir.filePath(QStringLiteral("ansi.txt"));
    QVERIFY(writeAnsiTextFile(
        ansi, QStringLiteral("2024010101[CLIENT]帮助\\说明.htm\t说明.htm\n2024010102[SQL]a.sql\ta.sql\n")));
    QStringList lines;
    // The first read has to decode the Chinese names from the ANSI file and return lines without
    // their line breaks.
    QVERIFY(UpdateList::read(ansi, &lines));
    QCOMPARE(lines, (QStringList{u"2024010101[CLIENT]帮助\\说明.htm\t说明.htm"_s, u"2024010102[SQL]a.sql\ta.sql"_s}));

    const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
    QFile f(utf8);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The byte order mark is a literal of its own because a hex escape takes in all hex digits
    // after it, here the "2024". The mark must not end up in the first line, and the last line
    // counts without a break.
    f.write("\xEF\xBB\xBF"
            "2024010101[CLIENT]\xE5\xB8\xAE.htm\tx\r\nlast line without break");
    // Closing flushes the bytes; the read below opens the file anew.
    f.close();
    QVERIFY(UpdateList::read(utf8, &lines));
    // The same list is passed in again, so this also shows that reading replaces its old content.
    QCOMPARE(lines, (QStringList{u"2024010101[CLIENT]帮.htm\tx"_s, u"last line without break"_s}));
    QVERIFY(!UpdateList::read(dir.filePath(QStringLiteral("missing.txt")), &lines));
}

QTEST_GUILESS_MAIN(TestUpdateList)
#include "tst_updatelist.moc"
