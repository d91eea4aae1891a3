// noteprint_test.cpp: the voucher print query and the print flow over a real company: which
// vouchers and lines a print reads, the names it looks up, and the checks and messages that
// stop a print.

#include <gtest/gtest.h>

#include "report/document.h"
#include "shell/displaydates.h"
#include "tests/support/printing.h"
#include "tests/vouchers/voucherfixture.h"
#include "vouchers/noteprint.h"
#include "vouchers/noteprintstore.h"

namespace testing_support {

using namespace vouchers;

// Three transfers on 15, 16 and 17 March 2009 and one receipt on 15 March are saved, then the
// second transfer is marked void, so each query and print below can be checked against a known
// void voucher.
class NotePrintTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        // Print rows carry these names; RowsCarryLookedUpNamesAndSides expects UserName to equal
        // the user set here.
        m_session.CurrentCompanyName = QStringLiteral("測試公司");
        m_session.CurrentUserName = QStringLiteral("系統管理員");
        m_first = add(VoucherKind::Transfer, "20090315",
                      {"借|1112|000||零用金撥補|100", "貸|1111|000||現金|100"});
        m_second = add(VoucherKind::Transfer, "20090316",
                       {"借|6111|000|000|文具|40.5", "貸|1111|000||現金|40.5"});
        m_third =
            add(VoucherKind::Transfer, "20090317", {"借|1112|000||再撥|7", "貸|1111|000||現金|7"});
        // A receipt line names no side; the cash account of its header supplies the other side,
        // which the HCName check reads.
        m_receipt = add(VoucherKind::Receipt, "20090315", {"|4111|000||銷貨|300"});
        // Sets outcode to 1 on the second transfer's header only, matched by kind and number,
        // which is what makes it count as void for includeVoid.
        ASSERT_TRUE(company().update(QStringLiteral("AcNOTH"), {{QStringLiteral("outcode"), 1}},
                                     {{QStringLiteral("notedef"), QStringLiteral("T")},
                                      {QStringLiteral("noteno"), m_second}}));
    }

    // Rows come back grouped by voucher, so comparing with the last number kept lists each voucher
    // once in print order. On a failed query the EXPECT reports the error and an empty list is
    // returned, which then fails the caller's comparison too.
    QStringList numbers(const NoteQuery& query) {
        NotePrintStore store(company());
        auto rows = store.rows(query);
        EXPECT_TRUE(rows) << rows.error().detail.toStdString();
        QStringList out;
        if (!rows)
            return out;
        for (const NotePrintRow& r : *rows)
            if (out.isEmpty() || out.back() != r.noteno)
                out << r.noteno;
        return out;
    }

    // NoteRange and printOne take dates in the session's display form, while NoteQuery takes
    // stored yyyymmdd dates, so the print tests convert first.
    QString display(const QString& stored) { return shell::StoredToDisplayDate(stored, m_session); }

    // A range of transfers with void vouchers included and no number bounds; tests narrow it by
    // setting fields afterwards.
    NoteRange range(const QString& from, const QString& to) {
        NoteRange r;
        r.startDate = display(from);
        r.stopDate = display(to);
        r.notedef = QStringLiteral("T");
        r.includeVoid = true;
        return r;
    }

    QString m_first, m_second, m_third, m_receipt;
};

TEST_F(NotePrintTest, QueryKeepsKindDatesNumbersAndVoidRule) {
    const QString all = QStringLiteral("20090301"), end = QStringLiteral("20090331");
    // Query fields in order are start date, stop date, kind, start number, stop number and include
    // void. All of March with void included gives the three transfers in number order.
    EXPECT_EQ(numbers({all, end, "T", {}, {}, true}), (QStringList{m_first, m_second, m_third}));
    // Leaving void out drops only the second transfer.
    EXPECT_EQ(numbers({all, end, "T", {}, {}, false}), (QStringList{m_first, m_third}));
    // Both number bounds are inclusive: starting at the second keeps it and the third, and
    // stopping at it keeps the first and the second.
    EXPECT_EQ(numbers({all, end, "T", m_second, {}, true}), (QStringList{m_second, m_third}));
    EXPECT_EQ(numbers({all, end, "T", {}, m_second, true}), (QStringList{m_first, m_second}));
    EXPECT_EQ(numbers({"20090316", "20090316", "T", {}, {}, true}), QStringList{m_second});
    // Kind "D" selects the receipt alone, though it shares a date with the first transfer.
    EXPECT_EQ(numbers({all, end, "D", {}, {}, true}), QStringList{m_receipt});
    // A start date after the stop date gives an empty, successful result, not an error.
    EXPECT_TRUE(numbers({end, all, "T", {}, {}, true}).isEmpty());
    // A value with a quote is only a value.
    EXPECT_TRUE(numbers({all, end, "T", {}, QStringLiteral("9' OR '1'='1"), true}).isEmpty());
}

TEST_F(NotePrintTest, RowsCarryLookedUpNamesAndSides) {
    NotePrintStore store(company());
    // Only the second transfer falls on 16 March, so its debit line comes first and its credit
    // line second.
    auto rows = store.rows({"20090316", "20090316", "T", {}, {}, true});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    const NotePrintRow& debit = rows->at(0);
    EXPECT_EQ(debit.DCName, QStringLiteral("薪資支出-推銷"));
    EXPECT_EQ(debit.Dept, QStringLiteral("全公司"));
    EXPECT_EQ(debit.UserName, QStringLiteral("系統管理員"));
    // outcode is true because SetUp voided this voucher; void rows still come back when
    // includeVoid is set.
    EXPECT_TRUE(debit.outcode);
    EXPECT_TRUE(debit.isDebit());
    // notePrintValues and notePrintFields are parallel lists, so a value is found at its field's
    // index.
    const QVariantList values = notePrintValues(debit);
    const QStringList fields = notePrintFields();
    EXPECT_DOUBLE_EQ(values[fields.indexOf("dmoney")].toDouble(), 40.5);
    // A debit line fills only the debit column; the credit value is an invalid QVariant, not zero.
    EXPECT_FALSE(values[fields.indexOf("Cmoney")].isValid());

    auto cash = store.rows({"20090315", "20090315", "D", {}, {}, true});
    ASSERT_TRUE(cash);
    ASSERT_FALSE(cash->isEmpty());
    EXPECT_EQ(cash->front().HCName, QStringLiteral("庫存現金")); // the cash account of the header
}

TEST_F(NotePrintTest, ReceiptAndTransferSharingANumberDoNotMix) {
    // Line of a receipt stored under the first transfer's number (a user-prefix scheme can
    // give two kinds one number).
    insertRow(QStringLiteral("AcNOTH"), {{"notedef", "D"},
                                         {"noteno", m_first},
                                         {"notedate", "20090315"},
                                         {"num_1", "1111"},
                                         {"num_2", "000"}});
    // The receipt line takes sequence 0001, the same sequence as the transfer's first line.
    insertRow(QStringLiteral("AcNOTD"), {{"notedef", "D"},
                                         {"noteno", m_first},
                                         {"noteseq", "0001"},
                                         {"num_1", "4111"},
                                         {"num_2", "000"},
                                         {"DC", "貸"},
                                         {"Moneys", 5},
                                         {"notedate", "20090315"}});
    NotePrintStore store(company());
    // Both number bounds are the shared number, so only the kind keeps the receipt's header and
    // line out; two rows means no receipt line joined in and no transfer line was repeated.
    auto rows = store.rows({"20090315", "20090315", "T", m_first, m_first, true});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 2); // the transfer's own two lines, each once
}

// One refused print: the number and decimal texts typed, the stop reason expected and the message
// the prompter must receive.
struct StopCase {
    const char* name;
    const char* startNo;
    const char* stopNo;
    const char* digit;
    NotePrintStop stop;
    const char* message;
};
// gtest prints parameters through this overload; only the case name and the typed texts are shown.
void PrintTo(const StopCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.startNo, c.stopNo, c.digit);
}

class NotePrintStops : public NotePrintTest, public ::testing::WithParamInterface<StopCase> {};

// Each case prints all of March with one bad input set; the message is expected before the call so
// the scripted prompter can match it, and no document is made.
TEST_P(NotePrintStops, RefusesWithTheWindowsMessage) {
    const StopCase& c = GetParam();
    NoteRange r = range("20090301", "20090331");
    r.startNo = QString::fromUtf8(c.startNo);
    r.stopNo = QString::fromUtf8(c.stopNo);
    NotePrintInputs inputs;
    inputs.digit = QString::fromUtf8(c.digit);
    m_prompter.expectMessage(QString::fromUtf8(c.message));
    NotePrinter printer(company(), m_session, m_prompter);
    const NotePrintOutcome outcome = printer.printRange(r, inputs);
    EXPECT_EQ(outcome.stop, c.stop);
    EXPECT_FALSE(outcome.document);
}

// Voucher numbers here have nine characters, so eight or ten is refused, and the stop names which
// number was wrong. Decimals of 3 and -1 are refused while 0 and 1 pass in other tests.
// Well-formed numbers with no voucher behind them reach the query and stop on NoRows.
INSTANTIATE_TEST_SUITE_P(
    Batch, NotePrintStops,
    ::testing::Values(StopCase{"EightCharacterStartWithEnd", "90315000", "903170001", "0",
                               NotePrintStop::BothNos, "傳票單號輸入不正確！請重新輸入！"},
                      StopCase{"EightCharacterStartAlone", "90315000", "", "0",
                               NotePrintStop::StartNo, "傳票單號輸入不正確！請重新輸入！"},
                      StopCase{"TenCharacterEndAlone", "", "9031700011", "0", NotePrintStop::StopNo,
                               "傳票單號輸入不正確！請重新輸入！"},
                      StopCase{"ThreeDecimals", "", "", "3", NotePrintStop::Digit,
                               "金額小數位數不得多於二位數或為負位數"},
                      StopCase{"NegativeDecimals", "", "", "-1", NotePrintStop::Digit,
                               "金額小數位數不得多於二位數或為負位數"},
                      StopCase{"NothingInRange", "903010001", "903010009", "0",
                               NotePrintStop::NoRows, "沒有相關資料可供列印"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotePrintTest, StartAfterEndFindsNothing) {
    m_prompter.expectMessage(QStringLiteral("沒有相關資料可供列印"));
    NotePrinter printer(company(), m_session, m_prompter);
    // Reversed dates are not an input error: the query finds nothing and the print stops on NoRows
    // with a warning-kind message.
    EXPECT_EQ(printer.printRange(range("20090331", "20090301"), {}).stop, NotePrintStop::NoRows);
    EXPECT_EQ(m_prompter.messages().back().kind, shell::MessageKind::Warning);
}

TEST_F(NotePrintTest, RangeLeavesVoidVouchersOutUnlessAsked) {
    NotePrinter printer(company(), m_session, m_prompter);
    NoteRange r = range("20090301", "20090331");
    r.includeVoid = false;
    // One page per voucher: two pages without the void transfer, three with it.
    auto outcome = printer.printRange(r, {});
    ASSERT_TRUE(outcome.document);
    EXPECT_EQ(outcome.document->pageCount(), 2);
    r.includeVoid = true;
    outcome = printer.printRange(r, {});
    ASSERT_TRUE(outcome.document);
    ASSERT_EQ(outcome.document->pageCount(), 3);
    // Pages follow number order, so page 1 is the void second transfer and carries the void mark,
    // and page 0 does not.
    EXPECT_TRUE(outcome.document->pages[1].hasText(u"作廢"));
    EXPECT_FALSE(outcome.document->pages[0].hasText(u"作廢"));
}

TEST_F(NotePrintTest, OneVoucherPrintsInItsOwnAmountFormatAndFindsOnlyItself) {
    NotePrinter printer(company(), m_session, m_prompter);
    NotePrintInputs inputs;
    inputs.digit = QStringLiteral("1");
    // The digit of 1 prints 40.5 with one decimal.
    auto outcome =
        printer.printOne(display("20090316"), m_second, QStringLiteral("轉帳傳票"), inputs);
    ASSERT_TRUE(outcome.document);
    EXPECT_EQ(m_session.AmountFormat, QStringLiteral("#,##0")); // windows keep theirs
    EXPECT_EQ(outcome.document->pageCount(), 1);
    EXPECT_TRUE(outcome.document->pages[0].hasText(u"40.5"));
    EXPECT_TRUE(outcome.document->pages[0].hasText(u"作癈")); // this window's spelling

    inputs.overprint = true; // stationery: two decimals whatever edDigit says
    outcome = printer.printOne(display("20090316"), m_second, QStringLiteral("轉帳傳票"), inputs);
    ASSERT_TRUE(outcome.document);
    EXPECT_EQ(m_session.AmountFormat, QStringLiteral("#,##0"));
    // With overprint the same amount prints with two decimals, and the session format is still
    // unchanged.
    EXPECT_TRUE(outcome.document->pages[0].hasText(u"40.50"));
}

TEST_F(NotePrintTest, UnsavedVoucherHasNothingToPrint) {
    NotePrinter printer(company(), m_session, m_prompter);
    m_prompter.expectMessage(QStringLiteral("沒有相關資料可供列印"));
    // A number never saved finds no row and neither does an empty number; each call needs its own
    // expected message.
    EXPECT_EQ(printer
                  .printOne(display("20090315"), QStringLiteral("903159999"),
                            QStringLiteral("轉帳傳票"), {})
                  .stop,
              NotePrintStop::NoRows);
    m_prompter.expectMessage(QStringLiteral("沒有相關資料可供列印"));
    EXPECT_EQ(printer.printOne(display("20090315"), QString(), QStringLiteral("轉帳傳票"), {}).stop,
              NotePrintStop::NoRows);
}

// With the year starting in July and the current year 2008, the 15 March 2009 date falls in the
// year that began in July 2008, so printOne must still find and print the first transfer.
TEST_F(NotePrintTest, JulyStartCompanyPrintsAMarchVoucher) {
    changeSettings([](shell::CompanySettings& s) {
        s.StartM = QStringLiteral("07");
        s.Year = 2;
        s.NowY = QStringLiteral("2008");
        s.CloseY = QStringLiteral("2008");
    });
    NotePrinter printer(company(), m_session, m_prompter);
    EXPECT_TRUE(
        printer.printOne(display("20090315"), m_first, QStringLiteral("轉帳傳票"), {}).document);
}

} // namespace testing_support
