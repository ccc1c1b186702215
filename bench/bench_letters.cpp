// 100 sale confirmations generated and saved from a three-page template carrying a 200 KB picture: the
// letter path (template read from the database, loaded, the sale's values read and filled, the letter
// file written whole) against a bare load + toHtml() of the same template, in the same run.
// Goal: within 3x the bare round trip and at most 100 ms a letter.

#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "data/DbBuilder.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "documents/DocumentPages.h"
#include "documents/LetterFiles.h"
#include "documents/LetterTemplates.h"
#include "documents/LetterValues.h"
#include "documents/RichTextDocument.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {

// The sales are created once; each round then writes a letter for every one of them.
constexpr int kLetters = 100;
constexpr int kRounds = 5;

// A photograph-like picture of about 200 KB as JPEG.
QByteArray picture()
{
    QImage img(900, 640, QImage::Format_RGB32);
    QRandomGenerator rng(14);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mean of a horizontal and a vertical ramp, from 0 at the top left to 254 at the
            // bottom right.
            const int base = (x * 255 / img.width() + y * 255 / img.height()) / 2;
            // Noise of 0 to 59 keeps JPEG from shrinking the smooth gradient to almost nothing.
            // The fixed seed gives the same picture every time. Base plus noise can reach 313,
            // hence the caps at 255.
            const int n = int(rng.bounded(60));
            img.setPixel(x, y,
                         qRgb(std::min(255, base + n), std::min(255, 120 + n), std::min(255, 255 - base + n / 2)));
        }
    QByteArray best;
    // Lowers the quality in steps of 5 until the picture fits in 210 KB (215,040 bytes). As best
    // is assigned before the size test, the version at quality 30 is returned if none fits.
    for (int quality = 95; quality >= 30; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPEG", quality);
        best = bytes;
        if (bytes.size() <= 210 * 1024)
            break;
    }
    return best;
}

// Cuts the body out of the built-in sale letter and repeats it three times inside the original
// head and tail, with the picture once at the top.
QByteArray threePageTemplate(const QByteArray& jpeg)
{
    QFile f(QStringLiteral(":/arv/data/letters/sale.html"));
    f.open(QIODevice::ReadOnly);
    QString page = QString::fromUtf8(f.readAll());
    // Turns {{name}} into [<name>]. The angle brackets are written as entities because the text is
    // still HTML here and would otherwise be parsed as a tag.
    page.replace(QStringLiteral("{{"), QStringLiteral("[&lt;")).replace(QStringLiteral("}}"), QStringLiteral("&gt;]"));
    // Finds the opening body tag first and then its closing bracket, so attributes in the tag do
    // not matter; the position is the first character after it.
    const qsizetype bodyStart = page.indexOf(QStringLiteral(">"), page.indexOf(QStringLiteral("<body"))) + 1;
    const qsizetype bodyEnd = page.lastIndexOf(QStringLiteral("</body>"));
    const QString body = page.mid(bodyStart, bodyEnd - bodyStart);
    QString html = page.left(bodyStart);
    // The picture is embedded as a data URI, so the template needs no separate image file.
    html += QStringLiteral("<p align=\"center\"><img src=\"") + RichDocument::imageDataUri(jpeg) +
            QStringLiteral("\" width=\"240\" /></p>");
    // The first copy follows the picture directly. The second and third each start with a
    // paragraph that forces a new page, labelled 附页 2 and 附页 3.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            html += QStringLiteral("<p style=\"page-break-before:always;\">附页 %1</p>").arg(i + 1);
        html += body;
    }
    html += page.mid(bodyEnd);
    // Stored as the editor would store it.
    QTextDocument doc;
    RichDocument::fromStoredHtml(doc, html);
    return RichDocument::toBlob(doc);
}

// Returns the ID of the new row. If the statement leaves id unset, the empty variant converts to
// 0.
qint64 insert(const QString& sql, const SqlParams& params)
{
    QVariant id;
    Db::exec(sql, params, nullptr, &id);
    return id.toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable while the application object is constructed, so it must be set
    // earlier. A platform chosen by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // Must come before appPath() below, so that the database is created inside the temporary
    // directory.
    Arv::setAppDir(dir.path());
    QString error;
    if (!buildFreshDatabase(Arv::appPath(TDM::databaseRelativePath()), &error) || !TDM::open(&error)) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(error));
        return 1;
    }
    Clock::set(QDateTime(QDate(2024, 5, 12), QTime(9, 0)));
    Db::exec(QStringLiteral("update TPara set EntName='华夏拍卖有限公司', BankName='工商银行', BankNo='6222'"));
    // Runs after the update above, so that the values loaded are the ones just written.
    Para::load();

    const QByteArray jpeg = picture();
    // The row goes in with -1 as its ID. The loop below passes tpl.ID to generate(), so it depends
    // on save() having put the stored ID into tpl.
    LetterTemplates::Row tpl{-1, QStringLiteral("三页成交确认书"), 1, 13, 1, threePageTemplate(jpeg)};
    LetterTemplates::save(tpl);

    const qint64 pub = insert(QStringLiteral("insert into TPubMain (PubCode, PubTitle, SaleDate, SaleAddress) values "
                                             "('GG-B', '基准拍卖会', '2024-05-10 00:00:00', '一号厅')"),
                              {});
    const qint64 buyer = insert(QStringLiteral("insert into TBuy (Name) values ('王建国')"), {});
    QList<qint64> results;
    // Each pass adds a lot, one indicator and a sale, 300 rows in all, committed together. The
    // sale IDs are kept in results, as the letters are generated by sale.
    Db::connection().transaction();
    for (int i = 0; i < kLetters; ++i) {
        const qint64 lot =
            insert(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, ResType, Qty, Unit, "
                                  "MoneyUnit, MoneyStart, MoneyStep) values (?, ?, ?, ?, 5, 2, '件', "
                                  "?, 10, 0.5)"),
                   {pub, i + 1, QStringLiteral("L-%1").arg(i), QStringLiteral("拍品%1").arg(i), i % 2});
        insert(QStringLiteral("insert into TResPara (ResID, ParaName, ParaValue) values (?, '年代', '清')"), {lot});
        results << insert(
            QStringLiteral("insert into TSaleSuccess (BillID, PubID, ResID, SaleType, DvpID, HpCode, Qty, "
                           "Price, Total, OcrTime, DVPCustRate, DVPCustTotal) values (?, ?, ?, 1, ?, 8, 2, "
                           "6, 12, '2024-05-10 10:00:00', 0.05, 6000)"),
            {QStringLiteral("CJ-%1").arg(i), pub, lot, buyer});
    }
    Db::connection().commit();

    QList<double> bare, letters;
    qint64 size = 0;
    // Both measurements are taken in every round, so a slow spell of the machine tends to touch
    // both sides of the ratio.
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kLetters; ++i) {
            // A new document for each pass, as the letter loop also does, so nothing parsed
            // earlier is reused.
            QTextDocument doc;
            RichDocument::fromBlob(doc, tpl.ModelContent);
            // The summed length gives the toHtml() output a use, and main() returns 1 if it is
            // still zero at the end.
            size += doc.toHtml().size();
        }
        // Nanoseconds for the round become milliseconds per document: a round of 500 ms over 100
        // documents gives 5 ms.
        bare << double(t.nsecsElapsed()) / 1e6 / kLetters;

        t.restart();
        for (qint64 id : std::as_const(results)) {
            QTextDocument doc;
            LetterValues::Inputs inputs;
            inputs.contractDate = QDate(2024, 5, 20);
            // Any outcome other than Filled counts as a failure, and the || means saving is tried
            // only after a filled result. One failed letter ends the run, since its time would be
            // meaningless.
            if (LetterValues::generate(doc, tpl.ID, LetterTemplates::Kind::Sale, id, inputs, &error) !=
                    LetterValues::Generated::Filled ||
                !LetterFiles::save(doc, LetterTemplates::Kind::Sale, id,
                                   LetterFiles::recordStamp(LetterTemplates::Kind::Sale, id), &error)) {
                std::fprintf(stderr, "letter failed: %s\n", qPrintable(error));
                return 1;
            }
        }
        letters << double(t.nsecsElapsed()) / 1e6 / kLetters;
    }
    // Reads back the letter of the first sale, whose bill number is CJ-0. Finding that text below
    // shows that the sale's values reached the file, as the template itself is built without them.
    QFile sample(LetterFiles::path(LetterTemplates::Kind::Sale, results.first()));
    sample.open(QIODevice::ReadOnly);
    const QByteArray written = sample.readAll();
    QTextDocument check;
    RichDocument::fromBlob(check, written);

    // The PDF writer provides the paged device that the letter is laid out against to count its
    // pages, so its page layout is set before layout() is called.
    QPdfWriter pdf(dir.filePath(QStringLiteral("pages.pdf")));
    pdf.setPageLayout(DocumentPages::defaultPageLayout());
    DocumentPages pages;
    std::printf("template: %lld bytes stored, picture %lld bytes, letter %d pages on A4\n",
                qint64(tpl.ModelContent.size()), qint64(jpeg.size()), pages.layout(check, &pdf));
    std::printf("letter file: %lld bytes, filled: %s\n", qint64(written.size()),
                check.toPlainText().contains(QStringLiteral("CJ-0")) ? "yes" : "NO");
    const double b = Bench::median(bare);
    const double l = Bench::median(letters);
    std::printf("bare load + toHtml() of the template   %8.2f ms per document (median of %d rounds of %d)\n", b,
                kRounds, kLetters);
    std::printf("sale letter generated and saved        %8.2f ms per letter   (median of %d rounds of %d)\n", l,
                kRounds, kLetters);
    // The goals are only reported here; missing them does not change the exit code.
    std::printf("ratio %.2fx (goal <= 3x), %s 100 ms per letter\n", l / b, l <= 100 ? "within" : "ABOVE");
    TDM::close();
    return size > 0 ? 0 : 1;
}
