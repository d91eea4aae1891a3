// pagepainter_test.cpp: PDF and PNG output of a Chinese report page without a screen.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "report/engine.h"
#include "report/pagepainter.h"

using namespace report;

namespace {

// Renders 40 memo rows under a title header; the tests expect two pages from this. If rendering
// fails, the test is marked failed and an empty Document is returned, so callers fail on their
// page count instead of reading a missing value.
Document chineseDocument() {
    Layout l;
    l.documentTitle = QStringLiteral("日記簿");
    l.page = PageSetup{210, 297, 15, 15, 10, 10};
    l.pageHeader.height = 20;
    l.pageHeader.items << label(QStringLiteral("日 記 簿"), 0, 0, 190, kCentre,
                                {FaceRole::Ming, 14, true})
                       << systemVariable(Variable::PageNofM, 0, 12, 60)
                       << line(0, 19, 190, 19, 0.3);
    l.detail.height = 9.26;
    Item memo = field(QStringLiteral("memo"), 0, 0, 60);
    // FitInBox with minSize 8 and maxSize 12 bounds the size the long memo text may take inside
    // its 60-wide box.
    memo.sizeRule = SizeRule::FitInBox;
    memo.minSize = 8;
    memo.maxSize = 12;
    l.detail.items << memo << field(QStringLiteral("amount"), 150, 2, 40, kRight)
                   << box(0, 0, 190, 9.26, 0.2);
    QList<QVariantList> rows;
    for (int i = 0; i < 40; ++i)
        rows.append(QVariantList{QStringLiteral("現金收入 銷貨收入第%1筆").arg(i),
                                 QStringLiteral("1,234")});
    TableDataSource data({QStringLiteral("memo"), QStringLiteral("amount")}, rows);
    core::Result<Document> doc = render(l, data);
    EXPECT_TRUE(doc.ok());
    return doc.ok() ? std::move(doc).value() : Document{};
}

} // namespace

TEST(PagePainter, PngShowsTheChineseTextInInk) {
    const Document doc = chineseDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page1.png"));
    ASSERT_TRUE(writePng(doc, 0, path, 100).ok());
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 827); // 210 mm at 100 dpi
    // The title's band (mm 15..20 from the top, centred) holds dark pixels of the glyphs.
    int dark = 0;
    // At 100 dpi, 15 mm is 15 × 100 / 25.4 ≈ 59 px and 20 mm is about 79 px. The x range 300–527
    // is 227 px wide, around the page centre of about 413 px.
    for (int y = 59; y < 80; ++y)
        for (int x = 300; x < 527; ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 50);
    // The PNG lives in a temporary directory that is removed with the test, so setting this
    // variable copies it to a path where it can be looked at.
    if (qEnvironmentVariableIsSet("LEDGORA_KEEP_REPORT_PNG"))
        QFile::copy(path, qEnvironmentVariable("LEDGORA_KEEP_REPORT_PNG"));
    // The document has pages 0 and 1 only, so index 2 must fail, here at writePng's default
    // resolution.
    EXPECT_FALSE(writePng(doc, 2, path).ok());
}

TEST(PagePainter, PdfHoldsEveryPageInTheMingFace) {
    const Document doc = chineseDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.pdf"));
    ASSERT_TRUE(writePdf(doc, path).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each pattern needs a newline, carriage return or space right after "/Type /Page", so the
    // page tree's "/Type /Pages" is never counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page "),
              2);
    EXPECT_TRUE(bytes.contains("UMing")) << "the Ming face is embedded";
    // The parent directories do not exist, so opening the file fails and writePdf must report it.
    EXPECT_FALSE(writePdf(doc, dir.filePath(QStringLiteral("no/such/dir/x.pdf"))).ok());
}
