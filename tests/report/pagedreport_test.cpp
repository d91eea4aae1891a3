// pagedreport_test.cpp: a report laid out page by page (the cursor, pages on demand, the PDF
// written as pages come) gives the pages of the whole document, in any order of asking, and
// reports a failing data source instead of pages; a streamed file is written whole or not at
// all.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "report/engine.h"
#include "report/pagedreport.h"
#include "report/pagepainter.h"

using namespace report;

namespace {

const QStringList kFields{QStringLiteral("voucher"), QStringLiteral("amount")};

// Vouchers of 30 lines each on new pages, "第 n 頁 / 共 m 頁" in the header, a running total.
Layout pagedLayout() {
    Layout l;
    l.documentTitle = QStringLiteral("分頁");
    l.page = PageSetup{210, 297, 10, 10, 10, 10};
    l.pageHeader.height = 20;
    l.pageHeader.items << systemVariable(Variable::PageNofM, 0, 0, 60)
                       << field(QStringLiteral("voucher"), 100, 0, 40);
    Group g;
    g.breakField = QStringLiteral("voucher");
    g.newPage = true;
    g.footer.height = 8;
    g.footer.items << sumOf(QStringLiteral("total"), 150, 1, 30);
    l.groups << g;
    l.detail.height = 10;
    l.detail.items << field(QStringLiteral("amount"), 0, 0, 30);
    l.sums << SumDef{QStringLiteral("total"), QStringLiteral("amount"), {}, SumScope::Group, 0};
    return l;
}

QList<QVariantList> rows(int vouchers) {
    QList<QVariantList> out;
    for (int v = 0; v < vouchers; ++v)
        for (int i = 1; i <= 30; ++i)
            out.append({QStringLiteral("V%1").arg(v), static_cast<double>(i)});
    return out;
}

// Rows that fail after `good` rows, as a query that breaks off would; from pass `failingPass`
// on (1: every pass; 2: the page count succeeds, the pass that paints breaks off).
class FailingSource : public DataSource {
public:
    explicit FailingSource(int good, int failingPass = 1)
        : m_good(good), m_failingPass(failingPass) {}
    QStringList fieldNames() const override { return kFields; }
    void rewind() override {
        m_index = 0;
        ++m_pass;
    }
    bool next() override {
        if (++m_index > (failing() ? m_good : 2 * m_good))
            return false;
        m_row = {QStringLiteral("V"), 1.0};
        return true;
    }
    const QVariantList& row() const override { return m_row; }
    core::Status status() const override {
        if (failing() && m_index > m_good)
            return core::makeError(core::ErrorCode::Sql, QStringLiteral("broken off"));
        return {};
    }

private:
    bool failing() const { return m_pass >= m_failingPass; }

    int m_good;
    int m_failingPass;
    int m_pass = 0;
    int m_index = 0;
    QVariantList m_row;
};

} // namespace

TEST(PagedReport, PagesOnDemandEqualTheWholeDocumentInAnyOrder) {
    const Layout l = pagedLayout();
    const QList<QVariantList> data = rows(9); // 9 vouchers of 30 lines: 2 pages each
    TableDataSource whole(kFields, data);
    const core::Result<Document> doc = render(l, whole);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 18);

    auto pages = PagesOnDemand::open(l, std::make_unique<TableDataSource>(kFields, data));
    ASSERT_TRUE(pages);
    ASSERT_EQ((*pages)->pageCount(), 18);
    // Forward, a jump, back within the kept pages, back to the start, past the end.
    for (int i : {0, 1, 2, 14, 17, 12, 9, 0, 5, 17}) {
        SCOPED_TRACE(i);
        const Page* page = (*pages)->page(i);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->texts(), doc->pages[static_cast<std::size_t>(i)].texts());
    }
    EXPECT_EQ((*pages)->page(18), nullptr);
    EXPECT_EQ((*pages)->page(-1), nullptr);

    const Document collected = collectPages(**pages);
    ASSERT_EQ(collected.pageCount(), 18);
    EXPECT_EQ(collected.pages[17].texts(), doc->pages[17].texts());
}

TEST(PagedReport, PdfWrittenPageByPageHoldsEveryPage) {
    const Layout l = pagedLayout();
    const QList<QVariantList> data = rows(3);
    TableDataSource source(kFields, data);
    QBuffer streamed;
    ASSERT_TRUE(streamed.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePdf(l, source, streamed, QStringLiteral("s.pdf")));

    TableDataSource again(kFields, data);
    const core::Result<Document> doc = render(l, again);
    ASSERT_TRUE(doc);
    QBuffer whole;
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePdf(*doc, whole, QStringLiteral("w.pdf")));
    const auto pageObjects = [](const QByteArray& pdf) { return pdf.count("/Type /Page\n"); };
    EXPECT_EQ(pageObjects(streamed.data()), 6);
    EXPECT_EQ(pageObjects(whole.data()), 6);
}

TEST(PagedReport, AFailingSourceGivesItsErrorNotPages) {
    const Layout l = pagedLayout();
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    FailingSource broken(45);
    const core::Status written = writePdf(l, broken, out, QStringLiteral("b.pdf"));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().detail, "broken off");
    EXPECT_FALSE(PagesOnDemand::open(l, std::make_unique<FailingSource>(45)));

    PageCursor cursor(l, broken);
    EXPECT_FALSE(cursor.start());
    EXPECT_FALSE(cursor.next());
}

// A PDF streamed to a file: a source that breaks off after some pages were painted leaves the
// earlier file as it was, and a symbolic link is refused before anything is written.
TEST(PagedReport, AStreamedPdfFileIsWrittenWholeOrNotAtAll) {
    const Layout l = pagedLayout();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    FailingSource broken(75, 2); // pages painted before the painting pass breaks off
    EXPECT_FALSE(writePdf(l, broken, path));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("book.pdf")});

    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(path, link));
    const QList<QVariantList> data = rows(3);
    TableDataSource source(kFields, data);
    EXPECT_FALSE(writePdf(l, source, link));
    EXPECT_EQ(QFileInfo(path).size(), 7);

    const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
    source.rewind();
    ASSERT_TRUE(writePdf(l, source, fresh));
    QFile written(fresh);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count("/Type /Page\n"), 6);
}
