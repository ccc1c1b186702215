#include "imports/Workbook.h"

#include <QDir>
#include <QTest>

static QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("ARV_TEST_FIXTURES")).filePath(QStringLiteral("imports/") + name);
}

static QString dump(const Sheet::Workbook& wb)
{
    QString out;
    for (int s = 0; s < wb.sheetCount(); ++s) {
        const Sheet::Table* t = wb.sheet(s);
        out += t->name + u'\n' + t->columns.join(u'|') + u'\n';
        QStringList kinds;
        for (Sheet::Kind k : t->kinds)
            kinds << QString::number(int(k));
        out += kinds.join(u'|') + u'\n';
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << QString::number(int(t->cell(r, c).kind)) + u':' + t->text(r, c);
            out += cells.join(u'|') + u'\n';
        }
    }
    return out;
}

class TestWorkbook : public QObject
{
    Q_OBJECT
private slots:
    void dumpAll()
    {
        for (const char* f : {"import.xls", "import.xlsx", "import.ods"}) {
            Sheet::Workbook wb;
            QString error;
            QVERIFY2(wb.load(fixture(QLatin1String(f)), &error), qPrintable(error));
            qInfo("%s\n%s", f, qPrintable(dump(wb)));
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
