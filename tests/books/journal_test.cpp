// journal_test.cpp: the journal from vouchers entered through the real service: cash lines,
// order, dates and numbers printed once, totals, decimals, the run's messages and the layout.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>

#include "books/bookprintoptions.h"
#include "books/journal.h"
#include "books/journallayout.h"
#include "books/journalsource.h"
#include "books/journalstore.h"
#include "report/csvfile.h"
#include "report/pagedreport.h"
#include "report/pagepainter.h"
#include "shell/displaydates.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using testing_support::VoucherFixture;
using vouchers::VoucherKind;

class JournalTest : public VoucherFixture {
protected:
    // SHA-1 hex of the texts joined by newlines, so a whole listing compares as one string.
    static std::string digest(const QStringList& texts) {
        return QCryptographicHash::hash(texts.join(u'\n').toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .toStdString();
    }
    // A failed computeJournal is recorded as a test failure and yields an empty Journal, so the
    // checks after it still run.
    books::Journal journal(const QString& from, const QString& to) {
        books::JournalStore store(company());
        auto j = books::computeJournal(store, from, to);
        EXPECT_TRUE(j) << j.error().detail.toStdString();
        return j ? *j : books::Journal();
    }
};

TEST_F(JournalTest, CashLinesLeadTheirSideAndDatesAndNumbersPrintOnce) {
    // The receipt's three credits to 4111 total 600; the journal adds the cash debit 現收 of 600 and
    // puts it first.
    const QString r = add(VoucherKind::Receipt, "20090315",
                          {"貸|4111|000||A|100", "貸|4111|000||B|200", "貸|4111|000||C|300"});
    // t1 is entered credit first, yet its debit to 1112 leads in the journal; t2 shares its date,
    // so its first line prints no date.
    const QString t1 =
        add(VoucherKind::Transfer, "20090316", {"貸|1111|000||T2|50", "借|1112|000||T1|50"});
    const QString t2 =
        add(VoucherKind::Transfer, "20090316", {"借|1112|000||U1|5", "貸|1111|000||U2|5"});
    // The payment's 70 debit to 2111 is followed by the added cash credit 現支.
    const QString p = add(VoucherKind::Payment, "20090317", {"借|2111|000||P|70"});
    // The numbers come in entry order, so t1 lists before t2.
    ASSERT_LT(t1, t2);

    const books::Journal j = journal("20090301", "20090331");
    // date | number | account | memo | debit | credit
    const QStringList wanted = {
        "20090315|" + r + "|1111 000|現收|600|0",
        "||4111 000|A|0|100",
        "||4111 000|B|0|200",
        "||4111 000|C|0|300",
        "20090316|" + t1 + "|1112 000|T1|50|0",
        "||1111 000|T2|0|50",
        "|" + t2 + "|1112 000|U1|5|0",
        "||1111 000|U2|0|5",
        "20090317|" + p + "|2111 000|P|70|0",
        "||1111 000|現支|0|70",
    };
    QStringList seen;
    for (const books::JournalRow& row : j.rows)
        seen << row.NoteDate + u'|' + row.NoteNo + u'|' + row.Nums + u'|' + row.Memo + u'|' +
                    row.DMoney.toPlainText() + u'|' + row.CMoney.toPlainText();
    EXPECT_EQ(seen, wanted);
    // Debits 600 + 50 + 5 + 70 = 725 and credits 100 + 200 + 300 + 50 + 5 + 70 = 725.
    EXPECT_EQ(j.debitTotal, core::Money::fromWhole(725));
    EXPECT_EQ(j.creditTotal, core::Money::fromWhole(725));
}

TEST_F(JournalTest, AmountsRoundOnlyInDisplayAndZeroPrintsBlank) {
    add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|1234.56", "貸|1111|000||y|1234.56"});
    const books::Journal j = journal("20090315", "20090315");
    // With 1 decimal, 1234.56 prints as 1,234.6 and a zero amount as an empty cell; the date is in
    // the session's display form.
    const QList<QStringList> lines = books::journalPrintedLines(j, 1, m_session);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0][0], "98/03/15");
    EXPECT_EQ(lines[0][5], "1,234.6");
    EXPECT_EQ(lines[0][6], "");
    EXPECT_EQ(lines[1][5], "");
    // The total keeps the exact amount: 1234.56 is 12,345,600 units, so a unit is 1/10000; with 2
    // decimals the summary prints 1,234.56.
    EXPECT_EQ(j.debitTotal, core::Money::fromUnits(12'345'600));
    EXPECT_EQ(books::journalSummaryLine(j, 2)[5], "1,234.56");
}

TEST_F(JournalTest, MissingAccountPrintsWithAnEmptyName) {
    add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|10", "貸|1111|000||y|10"});
    // With 1112 gone from the chart, its line keeps the account number and prints a blank name.
    ASSERT_TRUE(company().remove("AcSBJD", {{"num_1", "1112"}, {"num_2", "000"}}));
    const books::Journal j = journal("20090315", "20090315");
    ASSERT_EQ(j.rows.size(), 2);
    EXPECT_EQ(j.rows[0].Nums, "1112 000");
    EXPECT_EQ(j.rows[0].CName, "");
    EXPECT_EQ(j.rows[1].CName, "庫存現金");
}

TEST_F(JournalTest, RunStopsWithTheSystemsMessages) {
    add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|10", "貸|1111|000||y|10"});
    books::JournalStore store(company());
    const struct {
        const char* decimals;
        const char* from;
        const char* to;
        const char* message; // nullptr: the run goes on
    } cases[] = {
        {"3", "20090301", "20090331", "小數位數必須是 0,1,2 位數"},
        {"x", "20090301", "20090331", "小數位數必須是 0,1,2 位數"},
        {"1", "20090331", "20090301", "這段期間內沒有傳票資料"},
        {"1", "20090401", "20090430", "這段期間內沒有傳票資料"},
        {" 2 ", "20090301", "20090331", nullptr},
    };
    for (const auto& c : cases) {
        // The prompter is cleared per case, so each message count covers one run. Decimals "3" and
        // "x" are refused, as are a reversed range and a month without vouchers; " 2 " with spaces
        // runs with no message.
        m_prompter.clear();
        if (c.message)
            m_prompter.expectMessage(QString::fromUtf8(c.message));
        const auto run = books::runJournal(store, m_prompter, c.decimals, c.from, c.to);
        EXPECT_EQ(run.has_value(), c.message == nullptr) << c.decimals << " " << c.from;
        EXPECT_EQ(m_prompter.messages().size(), c.message ? 1u : 0u);
    }
}

TEST_F(JournalTest, LayoutPrintsHeaderSummaryAndShrinksLongMemos) {
    const QString longMemo = QStringLiteral("很長的摘要很長的摘要很長的摘要很長的摘要");
    add(VoucherKind::Transfer, "20090315",
        {"借|1112|000||" + longMemo + "|10", "貸|1111|000||y|10"});
    const books::Journal j = journal("20090315", "20090315");
    // A4 page setup with default options; the range label is built from the two period texts as
    // given.
    const report::PageSetup page = *books::bookPage(report::PaperChoice::A4, {});
    const books::JournalPrintTexts texts{QStringLiteral("測試公司"),
                                         books::journalRangeLabel("980315", "980315"),
                                         QStringLiteral("王會計"), QStringLiteral("李登帳")};
    auto doc = books::renderJournal(j, 0, page, texts, m_session, QDate(2009, 3, 20));
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& p = doc->pages[0];
    for (const char* text : {"測試公司", "日 記 簿", "列印期間：980315 至 980315", "合計",
                             "傳票日期", "科  目  名  稱", "王會計", "李登帳"})
        EXPECT_TRUE(p.hasText(QString::fromUtf8(text))) << text;
    // The long memo does not fit its column at 12 pt: it is drawn smaller, over lines.
    int memoParts = 0;
    // Counts text items that are non-empty leading pieces of the memo; each must be drawn below 12
    // pt.
    for (const report::PageItem& item : p.items)
        if (item.kind == report::PageItemKind::Text && longMemo.startsWith(item.text) &&
            !item.text.isEmpty()) {
            ++memoParts;
            EXPECT_LT(item.font.pointSize, 12);
        }
    EXPECT_GE(memoParts, 1);
    // The two totals are printed.
    EXPECT_EQ(p.texts().count(QStringLiteral("10")), 4);
}

} // namespace

// A journal of several pages: the page count and the CSV lines are held to fixed figures, so
// any change in how the book is laid out or written shows here.
TEST_F(JournalTest, ManyPagesKeepTheirCountAndLines) {
    // Days cycle through 1 to 28; every third voucher (i = 0, 3, …, 33, twelve in all) is a
    // receipt crediting amount and amount.25, and the other 24 are transfers.
    for (int i = 0; i < 36; ++i) {
        const QString day = QStringLiteral("200903%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        const QString amount = QString::number(10 + i);
        if (i % 3 == 0)
            add(VoucherKind::Receipt, day,
                {"貸|4111|000||r|" + amount, "貸|4111|000||s|" + amount + ".25"});
        else
            add(VoucherKind::Transfer, day,
                {"借|1112|000||t|" + amount, "貸|1111|000||u|" + amount});
    }
    const books::Journal j = journal("20090301", "20090331");
    const QList<QStringList> lines = books::journalPrintedLines(j, 2, m_session);
    // Each receipt prints three lines (cash plus two) and each transfer two: 12 × 3 + 24 × 2 = 84.
    EXPECT_EQ(lines.size(), 84);
    // Receipt amounts 10 + i sum to 318, so their credits total 2 × 318 + 12 × 0.25 = 639;
    // transfers add 990 − 318 = 672, so each side totals 1,311.00.
    EXPECT_EQ(books::journalSummaryLine(j, 2),
              QStringList({"合計", "", "", "", "", "1,311.00", "1,311.00"}));
    const report::PageSetup page = *books::bookPage(report::PaperChoice::A4, {});
    const books::JournalPrintTexts texts{"公司", "期間", "會計", "使用者"};
    // pinned reduces each page item to its text, x, y, width (to 2 decimals) and point size, then
    // digests the whole list, so moving any item changes the value.
    const auto pinned = [](const report::Document& doc) {
        QStringList items;
        for (const report::Page& p : doc.pages)
            for (const report::PageItem& item : p.items)
                items << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(item.text)
                             .arg(item.rect.x(), 0, 'f', 2)
                             .arg(item.rect.y(), 0, 'f', 2)
                             .arg(item.rect.width(), 0, 'f', 2)
                             .arg(item.font.pointSize);
        return digest(items);
    };
    const QString kPages = QStringLiteral("e21b2c054bc3ba0c157fd0c2e9ac2703bd2ed8fd");
    // Rendered from the computed Journal with 2 decimals, the book takes four pages.
    auto doc = books::renderJournal(j, 2, page, texts, m_session, QDate(2009, 3, 20));
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    EXPECT_EQ(doc->pageCount(), 4);
    EXPECT_EQ(pinned(*doc), kPages.toStdString());
    EXPECT_EQ(digest(QStringList{report::csvText(lines)}),
              "d4e6b52ed13a7798c4abd5048066a81da9ddd47a");

    // The book as it streams from the statement: the same pages, the same lines.
    books::JournalStore store(company());
    // The same run rebuilt from the statement: JournalLineSource reads rows from the store. A
    // separate source goes to PagesOnDemand, while rows feeds the PDF and then the CSV.
    const books::JournalRun run{"20090301", "20090331", 2};
    books::JournalLineSource rows(store, run, m_session);
    report::RenderOptions options;
    options.printDate = QDate(2009, 3, 20);
    options.dateText = shell::PrintDateText(m_session);
    const report::Layout layout = books::journalLayout(page, texts, 2);
    auto pages = report::PagesOnDemand::open(
        layout, std::make_unique<books::JournalLineSource>(store, run, m_session), options);
    ASSERT_TRUE(pages) << pages.error().detail.toStdString();
    // Pages built on demand must digest to the same value as the rendered document.
    EXPECT_EQ(pinned(report::collectPages(**pages)), kPages.toStdString());
    QBuffer pdf;
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    ASSERT_TRUE(report::writePdf(layout, rows, pdf, "j.pdf", options));
    // The PDF holds one page object per page, four in all.
    EXPECT_EQ(pdf.data().count("/Type /Page\n"), 4);
    QBuffer csvBytes;
    ASSERT_TRUE(csvBytes.open(QIODevice::WriteOnly));
    report::CsvWriter csv(csvBytes);
    ASSERT_TRUE(books::writeJournalCsv(rows, 2, csv));
    // The streamed CSV must equal the fixed leading bytes followed by csvText of the headings, the
    // 84 lines and the summary line.
    EXPECT_EQ(csvBytes.data(),
              "\xEF\xBB\xBF" +
                  report::csvText(QList<QStringList>{books::journalHeadings()} + lines +
                                  QList<QStringList>{books::journalSummaryLine(j, 2)})
                      .toUtf8());
}
