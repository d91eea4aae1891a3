// notelayouts_test.cpp: the printed voucher forms, checked on the laid-out pages: page
// breaks per voucher, "續下頁" and totals, the header on every page, stationery dates and
// byte cuts, amounts in the format given.

#include <gtest/gtest.h>

#include "platform/big5.h"
#include "report/document.h"
#include "vouchers/notelayouts.h"

namespace {

using namespace vouchers;

// Builds one printed line of voucher noteno with a fixed date and accounts. The memo and the
// four-digit noteseq come from seq, so seq 3 gives "0003" and "摘要3". The amount is in whole units,
// and notetext comes from noteKindText(notedef).
NotePrintRow line(const QString& noteno, int seq, const QString& dc, qint64 amount,
                  const QString& notedef = QStringLiteral("T")) {
    NotePrintRow r;
    r.notedef = notedef;
    r.noteno = noteno;
    r.notedate = QStringLiteral("20110305");
    r.num_1 = QStringLiteral("1111");
    r.num_2 = QStringLiteral("000");
    r.HCName = QStringLiteral("庫存現金");
    r.noteseq = QStringLiteral("%1").arg(seq, 4, 10, QLatin1Char('0'));
    r.num_1_1 = QStringLiteral("1112");
    r.num_2_1 = QStringLiteral("000");
    r.DCName = QStringLiteral("零用金");
    r.DC = dc;
    r.memo = QStringLiteral("摘要%1").arg(seq);
    r.Moneys = core::Money::fromWhole(amount);
    r.Cuser = QStringLiteral("AMY");
    r.UserName = QStringLiteral("王小美");
    r.notetext = noteKindText(notedef);
    return r;
}

// A balanced transfer voucher of `lines` lines (the last one the credit).
QList<NotePrintRow> transfer(const QString& noteno, int lines, qint64 each = 100) {
    // The first lines-1 lines are debits of `each`, and the last is a credit for their sum.
    // transfer(n, 12) gives eleven debits of 100 and one credit of 1,100.
    QList<NotePrintRow> rows;
    for (int i = 1; i < lines; ++i)
        rows << line(noteno, i, QStringLiteral("借"), each);
    rows << line(noteno, lines, QStringLiteral("貸"), each * (lines - 1));
    return rows;
}

// Window, voucher kind and overprint come from the caller. The company name, current user and five
// signature captions are fixed.
NoteForm form(NoteWindow window, const QString& notedef, bool overprint) {
    NoteForm f;
    f.window = window;
    f.notedef = notedef;
    f.overprint = overprint;
    f.companyName = QStringLiteral("測試公司");
    f.currentUserName = QStringLiteral("系統管理員");
    f.captions = {"核准", "出納", "會計", "登帳", "製單"};
    return f;
}

report::Document render(const QList<NotePrintRow>& rows, const NoteForm& f) {
    // Prints with the date 2011-03-06. On error an empty Document is returned, so the page asserts
    // that follow fail rather than index past the end.
    auto doc = renderNotes(rows, f, QDate(2011, 3, 6));
    EXPECT_TRUE(doc) << doc.error().detail.toStdString();
    return doc ? std::move(*doc) : report::Document();
}

TEST(NoteLayouts, LongPlainVoucherContinuesWithHeaderAndTotalOnlyAtItsEnd) {
    // Twelve lines overflow one plain page in both windows. The company name and the voucher
    // number appear once on every page, while "續下頁" appears only on the first page and "合計" only
    // on the last.
    for (NoteWindow window : {NoteWindow::Single, NoteWindow::Book}) {
        const report::Document doc = render(transfer("903050001", 12), form(window, "T", false));
        ASSERT_EQ(doc.pageCount(), 2);
        for (const report::Page& page : doc.pages) {
            EXPECT_TRUE(page.hasText(u"測試公司"));
            EXPECT_TRUE(page.texts().filter(u"903050001").size() == 1);
        }
        EXPECT_TRUE(doc.pages[0].hasText(u"續下頁"));
        EXPECT_FALSE(doc.pages[0].hasText(u"合計"));
        EXPECT_FALSE(doc.pages[1].hasText(u"續下頁"));
        EXPECT_TRUE(doc.pages[1].hasText(u"合計"));
        EXPECT_EQ(doc.pages[1].texts().count(QStringLiteral("1,100")), 3); // line, two totals
    }
}

TEST(NoteLayouts, EachVoucherStartsAPageWithItsOwnTotalsAndCreator) {
    // Vouchers of 10, 20 and 30 per line each start their own page. On page p the amount (p+1)*10
    // appears four times: two lines and two totals.
    QList<NotePrintRow> rows =
        transfer("903050001", 2, 10) + transfer("903050002", 2, 20) + transfer("903050003", 2, 30);
    for (NotePrintRow& r : rows.mid(2, 2))
        r.UserName = QStringLiteral("李大同");
    // Only the second voucher's two rows get another creator, so that name must appear on page 1
    // alone.
    rows[2].UserName = rows[3].UserName = QStringLiteral("李大同");
    for (bool overprint : {false, true})
        for (NoteWindow window : {NoteWindow::Single, NoteWindow::Book}) {
            const report::Document doc = render(rows, form(window, "T", overprint));
            ASSERT_EQ(doc.pageCount(), 3);
            for (int p = 0; p < 3; ++p) {
                const QString total = QString::number((p + 1) * 10);
                EXPECT_EQ(doc.pages[p].texts().count(total), 4) << p; // two lines, two totals
                EXPECT_FALSE(doc.pages[p].hasText(u"續下頁"));
            }
            EXPECT_TRUE(doc.pages[1].hasText(u"李大同"));
            EXPECT_FALSE(doc.pages[0].hasText(u"李大同"));
            EXPECT_FALSE(doc.pages[2].hasText(u"李大同"));
        }
}

TEST(NoteLayouts, StationeryHoldsFiveOrSevenLinesAndContinues) {
    struct Case {
        NoteWindow window;
        int fitting;
        double height;
    };
    // The single window holds 5 lines on 139.5 mm paper and the book window holds 7 on 152.4 mm.
    // One more line breaks to a second page.
    for (const Case c : {Case{NoteWindow::Single, 5, 139.5}, Case{NoteWindow::Book, 7, 152.4}}) {
        NoteForm f = form(c.window, "T", true);
        f.amountFormat = QStringLiteral("#,##0.00");
        report::Document doc = render(transfer("903050001", c.fitting), f);
        EXPECT_EQ(doc.pageCount(), 1);
        EXPECT_DOUBLE_EQ(doc.page.paperHeightMm, c.height);
        doc = render(transfer("903050001", c.fitting + 1), f);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_TRUE(doc.pages[0].hasText(u"續下頁"));
        EXPECT_FALSE(doc.pages[1].hasText(u"續下頁"));
        // With format "#,##0.00", 5 lines give "500.00" and 7 give "700.00". The total is absent
        // from the first page and appears on the second for the credit and both totals.
        const QString total = QString::number(100 * c.fitting) + QStringLiteral(".00");
        EXPECT_FALSE(doc.pages[0].hasText(total));
        EXPECT_EQ(doc.pages[1].texts().count(total), 3); // the credit line and both totals
        EXPECT_TRUE(doc.pages[1].hasText(u"903050001"));
    }
}

TEST(NoteLayouts, StationeryDateByDateForm) {
    struct Case {
        const char* date;
        int form;
        std::array<const char*, 3> printed;
    };
    // Forms 1 and 7 print year 2011 as "100", form 3 prints 2010 as "99" (year minus 1911), and
    // form 4 keeps the full year.
    for (const Case& c :
         {Case{"20110305", 1, {"100", "03", "05"}}, Case{"20110305", 4, {"2011", "03", "05"}},
          Case{"20100305", 3, {"99", "03", "05"}}, Case{"20110305", 7, {"100", "03", "05"}}}) {
        const auto date = stationeryDate(QString::fromLatin1(c.date), c.form);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(date[i], QString::fromLatin1(c.printed[i])) << c.date << " " << c.form;
    }
    NoteForm f = form(NoteWindow::Book, "T", true);
    f.dateForm = 1;
    const report::Page page = render(transfer("903050001", 2), f).pages.at(0);
    EXPECT_TRUE(page.hasText(u"100"));
    EXPECT_TRUE(page.hasText(u"03"));
    EXPECT_TRUE(page.hasText(u"05"));
}

TEST(NoteLayouts, CashStationeryCutsNamesByByteParity) {
    QList<NotePrintRow> rows{line("903050001", 1, "貸", 5, "D"),
                             line("903050001", 2, "貸", 5, "D")};
    // Fifteen Chinese characters are cut to 24 bytes, twelve characters. With a leading "A" the 31
    // bytes are cut to 23, so the cut never splits a two-byte character, and the cash account name
    // stays whole.
    rows[0].DCName = QString(15, QChar(0x6E2C));                       // 30 bytes
    rows[1].DCName = QStringLiteral("A") + QString(15, QChar(0x6E2C)); // 31 bytes
    const report::Page page = render(rows, form(NoteWindow::Single, "D", true)).pages.at(0);
    EXPECT_TRUE(page.hasText(QString(12, QChar(0x6E2C))));                       // 24 bytes
    EXPECT_TRUE(page.hasText(QStringLiteral("A") + QString(11, QChar(0x6E2C)))); // 23 bytes
    EXPECT_TRUE(page.hasText(u"庫存現金"));
}

TEST(NoteLayouts, PlainPaperAndVoidMark) {
    NoteForm f = form(NoteWindow::Single, "C", false);
    f.paper.paperHeight = 150;
    f.amountFormat = QStringLiteral("#,##0.0");
    QList<NotePrintRow> rows{line("903050001", 1, "借", 1234, "C")};
    // 12,345,000 units is 1,234.5 in money, and format "#,##0.0" prints it as "1,234.5".
    rows[0].Moneys = core::Money::fromUnits(12'345'000); // 1,234.5
    report::Document doc = render(rows, f);
    // On plain paper the width is 216 mm and the height is the given 150 mm.
    EXPECT_DOUBLE_EQ(doc.page.pageWidthMm(), 216);
    EXPECT_DOUBLE_EQ(doc.page.pageHeightMm(), 150);
    EXPECT_TRUE(doc.pages.at(0).hasText(u"1,234.5"));
    EXPECT_TRUE(doc.pages.at(0).hasText(u"現金支出傳票"));
    EXPECT_FALSE(doc.pages.at(0).hasText(u"作廢"));
    // The void mark is printed only once outcode is set. Choosing A4 paper switches the page
    // height to 297 mm.
    rows[0].outcode = true;
    EXPECT_TRUE(render(rows, f).pages.at(0).hasText(u"作廢"));
    f.paper.paper = report::PaperChoice::A4;
    EXPECT_DOUBLE_EQ(render(rows, f).page.pageHeightMm(), 297);
}

} // namespace
