#include "data/LotTypes.h"

#include <QTest>

// The two label lists of the lot types and the fee screen's and filters' variants of the short one.
class TestLotTypes : public QObject
{
    Q_OBJECT

private slots:
    void lists_data();
    void lists();
    void outOfRangeIsEmpty();
};

void TestLotTypes::lists_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("type13");
    QTest::newRow("full") << LotTypes::names(LotTypes::Labels::Full) << 14 << QStringLiteral("国有建设用地使用权")
                          << QStringLiteral("其他");
    QTest::newRow("short") << LotTypes::names(LotTypes::Labels::Short) << 14 << QStringLiteral("土地")
                           << QStringLiteral("其他");
    QTest::newRow("fee screen") << LotTypes::feeNames() << 14 << QStringLiteral("土地") << QStringLiteral("其它");
    QTest::newRow("filter") << LotTypes::filterItems() << 15 << QStringLiteral("土地") << QStringLiteral("其他");
}

void TestLotTypes::lists()
{
    QFETCH(QStringList, list);
    QFETCH(int, size);
    QCOMPARE(list.size(), size);
    QTEST(list.at(0), "first");
    QTEST(list.at(13), "type13");
    // Apart from type 0 (and the fee screen's type 13) every list names the types alike.
    const QStringList full = LotTypes::names(LotTypes::Labels::Full);
    for (int t = 1; t < 13; ++t)
        QCOMPARE(list.at(t), full.at(t));
    if (size == 15)
        QCOMPARE(list.at(LotTypes::kCount), QStringLiteral("全部"));
}

void TestLotTypes::outOfRangeIsEmpty()
{
    QCOMPARE(LotTypes::name(4, LotTypes::Labels::Full), QStringLiteral("商铺"));
    QVERIFY(LotTypes::name(-1, LotTypes::Labels::Full).isEmpty());
    QVERIFY(LotTypes::name(14, LotTypes::Labels::Short).isEmpty());
}

QTEST_APPLESS_MAIN(TestLotTypes)
#include "tst_lottypes.moc"
