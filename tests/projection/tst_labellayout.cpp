/*
 * Exercises the LabelLayout functions on plain label lists, without drawing or opening a window. A
 * label's box is held as four edges, so a move has to shift opposite edges together; the tests
 * compare whole labels or heights to catch a box that was stretched instead. Functions that need
 * one particular label take its list index, with -1 for none, while moving, aligning, colouring
 * and spreading act on the labels marked Selected. List order is also stacking order: the later
 * label lies on top.
 */
#include "projection/LabelLayout.h"

#include <QTest>

// The designer's operations on a label list.
class TestLabelLayout : public QObject
{
    Q_OBJECT

private slots:
    void newLabel();
    void labelAt_data();
    void labelAt();
    void copy();
    void alignAndMove();
    void spread_data();
    void spread();
    void importKeepsPositions();

private:
    static TDisplayText label(int left, int top, int right, int bottom, bool selected = false)
    {
        TDisplayText l;
        l.Left = left;
        l.Top = top;
        l.Right = right;
        l.Bottom = bottom;
        l.Selected = selected;
        return l;
    }
    static QList<int> tops(const QList<TDisplayText>& labels)
    {
        QList<int> out;
        for (const TDisplayText& l : labels)
            out << l.Top;
        return out;
    }
};

void TestLabelLayout::newLabel()
{
    const TDisplayText l = LabelLayout::newTextLabel(100, 50);
    // The new box starts at the given point and measures 173 by 44: 100 + 173 = 273 and 50 + 44 =
    // 94.
    QCOMPARE(QRect(QPoint(l.Left, l.Top), QPoint(l.Right, l.Bottom)), QRect(QPoint(100, 50), QPoint(273, 94)));
    QCOMPARE(l.Text, QStringLiteral("文本标签"));
    QCOMPARE(l.FontName, QStringLiteral("宋体"));
    QCOMPARE(l.FontSize, 32);
    QCOMPARE(l.FontColor, 255);
    QCOMPARE(l.wrapCount(), 10);
    QVERIFY(!l.WorWarp && !l.UseShadow && !l.HShowCenter && !l.HAlign && !l.FontBold && l.LabelType == 0);
    QVERIFY(l.Selected);
}

void TestLabelLayout::labelAt_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("index");

    // Label 0 at 10..110 × 10..50, label 1 over it at 80..200 × 30..70.
    QTest::newRow("inside the first only") << QPoint(20, 20) << 0;
    // Both boxes contain 90, 40; label 1 wins because the later index takes precedence.
    QTest::newRow("overlap: the later one is on top") << QPoint(90, 40) << 1;
    // A margin of 4 is added around the box: the left edge at 10 reaches out to 6, and 5 is
    // already outside.
    QTest::newRow("4 pixels left of the edge") << QPoint(6, 20) << 0;
    QTest::newRow("5 pixels left of the edge") << QPoint(5, 20) << -1;
    QTest::newRow("4 pixels below the bottom") << QPoint(150, 74) << 1;
    QTest::newRow("5 pixels below the bottom") << QPoint(150, 75) << -1;
    QTest::newRow("nowhere") << QPoint(500, 500) << -1;
}

void TestLabelLayout::labelAt()
{
    QFETCH(QPoint, pos);
    const QList<TDisplayText> labels{label(10, 10, 110, 50), label(80, 30, 200, 70)};
    QTEST(LabelLayout::labelAt(labels, pos), "index");
    QCOMPARE(LabelLayout::labelAt({}, pos), -1);
}

void TestLabelLayout::copy()
{
    QList<TDisplayText> labels{label(10, 10, 110, 50, true)};
    labels[0].Text = QStringLiteral("[<号牌>]");
    labels[0].FontColor = 0xFF00;
    // The copy goes to the end of the list and its index is returned. It keeps text, colour and
    // size, lies 20 further right and 20 lower than the source, and is not selected.
    QCOMPARE(LabelLayout::copyLabel(labels, 0), 1);
    TDisplayText expected = labels[0];
    expected.Left = 30;
    expected.Top = 30;
    expected.Right = 130;
    expected.Bottom = 70;
    expected.Selected = false;
    QCOMPARE(labels[1], expected);
    // Without a source label nothing is appended and -1 comes back.
    QCOMPARE(LabelLayout::copyLabel(labels, -1), -1);
    QCOMPARE(labels.size(), 2);
}

// Only selected labels follow; each keeps its size.
void TestLabelLayout::alignAndMove()
{
    QList<TDisplayText> labels{label(50, 10, 150, 40, true), label(80, 60, 100, 90, true), label(5, 5, 20, 20)};
    // The index names the reference label: its Left of 50 moves label 1 from 80..100 to 50..70,
    // keeping the width of 20.
    LabelLayout::alignLeft(labels, 0);
    // Now label 1 is the reference, and label 0 goes from 10..40 to 60..90 vertically; the left
    // edges aligned before stay.
    LabelLayout::alignTop(labels, 1);
    QCOMPARE(labels[0], label(50, 60, 150, 90, true));
    QCOMPARE(labels[1], label(50, 60, 70, 90, true));
    QCOMPARE(labels[2], label(5, 5, 20, 20));

    // The shifts run to the right and downwards, so -1, 1 means one pixel left and one down.
    LabelLayout::moveSelected(labels, -1, 1);
    QCOMPARE(labels[0], label(49, 61, 149, 91, true));
    QCOMPARE(labels[2], label(5, 5, 20, 20));

    LabelLayout::setSelectedColor(labels, 0xFF0000);
    QCOMPARE(labels[1].FontColor, 0xFF0000);
    QCOMPARE(labels[2].FontColor, 0);

    const QList<TDisplayText> before = labels;
    // Index -1 names no reference, so even the selected labels stay put.
    LabelLayout::alignLeft(labels, -1);
    QCOMPARE(labels, before);
}

void TestLabelLayout::spread_data()
{
    QTest::addColumn<QList<TDisplayText>>("labels");
    QTest::addColumn<QList<int>>("tops");

    // a = 100, b = 250, n = 3: pitch 150 / 3 + 3 = 53; ranks by Top, whatever the list order.
    QTest::newRow("three, out of order") << QList<TDisplayText>{label(0, 200, 50, 250, true),
                                                                label(0, 100, 50, 130, true),
                                                                label(0, 120, 50, 140, true)}
                                         << QList<int>{206, 100, 153};
    // a = 0, b = 100, n = 4: pitch 28; an unselected label stays.
    QTest::newRow("four and one unselected")
        << QList<TDisplayText>{label(0, 0, 10, 10, true), label(0, 10, 10, 20, true), label(0, 20, 10, 30, true),
                               label(0, 90, 10, 100, true), label(0, 500, 10, 510)}
        << QList<int>{0, 28, 56, 84, 500};
    // a = 0, b = 10, n = 3: pitch 6.333…, rank 2 → 12.67 rounds to 13.
    QTest::newRow("rounded") << QList<TDisplayText>{label(0, 0, 5, 5, true), label(0, 2, 5, 7, true),
                                                    label(0, 4, 5, 10, true)}
                             << QList<int>{0, 6, 13};
    // Spreading needs at least three selected labels; the unselected third one does not count
    // towards them.
    QTest::newRow("two selected: nothing")
        << QList<TDisplayText>{label(0, 0, 10, 10, true), label(0, 300, 10, 310, true), label(0, 50, 10, 60)}
        << QList<int>{0, 300, 50};
    QTest::newRow("none selected") << QList<TDisplayText>{label(0, 7, 1, 9), label(0, 3, 1, 4), label(0, 1, 1, 2)}
                                   << QList<int>{7, 3, 1};
}

void TestLabelLayout::spread()
{
    QFETCH(QList<TDisplayText>, labels);
    // Spreading changes the list in place, so the heights have to be taken before the call.
    // Comparing them afterwards shows that Bottom moved along with Top.
    QList<int> heights;
    for (const TDisplayText& l : labels)
        heights << l.Bottom - l.Top;
    LabelLayout::spreadVertically(labels);
    QTEST(tops(labels), "tops");
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(labels[i].Bottom - labels[i].Top, heights[i]);
}

void TestLabelLayout::importKeepsPositions()
{
    QList<TDisplayText> labels{label(1, 2, 3, 4, true)};
    // The first imported label is marked selected, and that mark must be dropped on import, while
    // the label already in the list keeps its own.
    const QList<TDisplayText> imported{label(300, 400, 500, 450, true), label(10, 20, 30, 40)};
    LabelLayout::appendLabels(labels, imported);
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels[0], label(1, 2, 3, 4, true));
    QCOMPARE(labels[1], label(300, 400, 500, 450));
    QCOMPARE(labels[2], label(10, 20, 30, 40));
}

QTEST_GUILESS_MAIN(TestLabelLayout)
#include "tst_labellayout.moc"
