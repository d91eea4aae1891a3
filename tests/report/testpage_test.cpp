// testpage_test.cpp: the paper test page fits one page and names its paper and margins.

#include <gtest/gtest.h>

#include "report/engine.h"
#include "report/testpage.h"

using namespace report;

TEST(TestPage, OnePageNamingPaperAndMarginsInBothFaces) {
    const PageSetup mid{216, 139.5, 0, 10, 5, 10};
    GeneratedDataSource none({}, 0, [](qsizetype, QVariantList&) {});
    const core::Result<Document> doc = render(testPageLayout(mid), none);
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(doc->pageCount(), 1);
    const Page& page = doc->pages[0];
    EXPECT_TRUE(page.hasText(QStringLiteral("紙張 216 × 139.5 mm　邊界 上 0 下 10 左 5 右 10 mm")));
    bool kai = false;
    for (const PageItem& i : page.items)
        kai = kai || i.font.face == FaceRole::Kai;
    EXPECT_TRUE(kai);
    // The frame lies on the margins.
    const PageItem& frame = page.items.front();
    EXPECT_EQ(frame.kind, PageItemKind::Box);
    EXPECT_EQ(frame.rect, QRectF(5, 0, 201, 129.5));
}
