// Signatures made by the real minisign, checked by our verifier.
#include "UpdateTestSupport.h"
#include "update/Minisign.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace UpdateTest;

class TestMinisign : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void verify_data();
    void verify();
    void publicKeyFormat();

private:
    // The key pairs are made once in this folder and shared by the tests. Every row verifies with
    // m_key; m_other only signs, for the row that expects WrongKey.
    QTemporaryDir m_dir;
    Key m_key;
    Key m_other;
};

void TestMinisign::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(makeKey(m_dir.path(), QStringLiteral("vendor"), &m_key));
    QVERIFY(makeKey(m_dir.path(), QStringLiteral("other"), &m_other));
}

void TestMinisign::verify_data()
{
    QTest::addColumn<QString>("change"); // what happens after signing
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<QString>("expected"); // trusted comment the caller expects; null: any
    QTest::addColumn<int>("result");
    // Has to equal the text that verify() signs with, or the good rows would end in WrongComment.
    const QString line = QStringLiteral("2025010101[CLIENT]Help\\说明.htm\tHelp/说明.htm");
    using C = Minisign::Check;
    QTest::newRow("good") << "" << false << line << int(C::Ok);
    QTest::newRow("good, any comment") << "" << false << QString() << int(C::Ok);
    QTest::newRow("good, legacy format") << "" << true << line << int(C::Ok);
    QTest::newRow("file altered") << "tamper" << false << line << int(C::BadSignature);
    QTest::newRow("file altered, legacy") << "tamper" << true << line << int(C::BadSignature);
    // No comment is expected here, so the refusal has to come from the signature and not from a
    // comparison of texts.
    QTest::newRow("trusted comment edited") << "comment" << false << QString() << int(C::BadSignature);
    QTest::newRow("signed for another entry")
        << "" << false << QStringLiteral("2025010101[CLIENT]ArvFloor\tArvFloor") << int(C::WrongComment);
    // mid(10) cuts off the ten digits 2025010101, leaving the same entry under the stamp
    // 2025020101. The signature itself is valid, yet it belongs to another release.
    QTest::newRow("signed for an older release")
        << "" << false << QStringLiteral("2025020101") + line.mid(10) << int(C::WrongComment);
    QTest::newRow("signature missing") << "nosig" << false << line << int(C::Missing);
    QTest::newRow("signed with another key") << "otherkey" << false << line << int(C::WrongKey);
    QTest::newRow("signature file is garbage") << "garbage" << false << line << int(C::Malformed);
    QTest::newRow("signed file gone") << "nofile" << false << line << int(C::Unreadable);
}

void TestMinisign::verify()
{
    QFETCH(QString, change);
    QFETCH(bool, legacy);
    QFETCH(QString, expected);
    QFETCH(int, result);
    const QString line = QStringLiteral("2025010101[CLIENT]Help\\说明.htm\tHelp/说明.htm");
    const QString file = m_dir.filePath(QStringLiteral("说明.htm"));
    // The rows share one file name, so the signature left by the row before is removed first.
    QFile::remove(Minisign::signaturePath(file));
    // The long run of x makes sure that offset 5000, which the "tamper" step overwrites with y,
    // exists and really changes.
    QVERIFY(writeFile(file, QByteArray(100000, 'x') + "<html>说明</html>"));
    QVERIFY(sign(file, change == u"otherkey" ? m_other : m_key, line, legacy));

    const QString sig = Minisign::signaturePath(file);
    if (change == u"tamper") {
        QByteArray b = readFile(file);
        b[5000] = 'y';
        QVERIFY(writeFile(file, b));
    } else if (change == u"comment") {
        QByteArray s = readFile(sig);
        // The new stamp has the same length, so the file keeps its layout and only the signed text
        // differs.
        s.replace("2025010101", "2099010101");
        QVERIFY(writeFile(sig, s));
    } else if (change == u"nosig") {
        QVERIFY(QFile::remove(sig));
    } else if (change == u"garbage") {
        // Four lines as in a real signature file, but the second and fourth cannot be decoded.
        QVERIFY(writeFile(sig, "untrusted comment: x\nnot base64\ntrusted comment: y\nzz\n"));
    } else if (change == u"nofile") {
        QVERIFY(QFile::remove(file));
    }

    Minisign::PublicKey key;
    QVERIFY(Minisign::loadPublicKey(m_key.pub, &key));
    QString comment;
    QCOMPARE(int(Minisign::verifyFile(file, key, expected, &comment)), result);
    // The comment handed back is compared only after Ok; for the other results this test asks
    // nothing of it.
    if (result == int(Minisign::Check::Ok))
        QCOMPARE(comment, line);
}

void TestMinisign::publicKeyFormat()
{
    Minisign::PublicKey key;
    QVERIFY(Minisign::parsePublicKey(readFile(m_key.pub), &key));
    QVERIFY(key.isValid());
    // A bare key line without the comment line above it is accepted, also with a Windows line end.
    QVERIFY(Minisign::parsePublicKey("RWRZW22EYjkQBa85UT+DVfGpDWw5S8ohIbKkJNWzp4ST7/YJocyNpZDw\r\n", &key));
    // minisign prints this key id as 5103962846D5B59 (little endian, no leading zero).
    QCOMPARE(key.keyId.toHex(), QByteArray("595b6d8462391005"));
    // Refused are a comment without a key, a key line cut off after 16 characters and, through
    // loadPublicKey(), a file that does not exist.
    QVERIFY(!Minisign::parsePublicKey("untrusted comment: nothing else\n", &key));
    QVERIFY(!Minisign::parsePublicKey("untrusted comment: x\nRWRZW22EYjkQBa85\n", &key));
    QVERIFY(!Minisign::loadPublicKey(m_dir.filePath(QStringLiteral("none.pub")), &key));
}

QTEST_GUILESS_MAIN(TestMinisign)
#include "tst_minisign.moc"
