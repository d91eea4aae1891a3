// reprocess_test.cpp: the ledger rebuild on companies built through the voucher service:
// a rebuild of sound data changes nothing, each check finds its planted damage without
// changing anything, and the repairs bring back what posting wrote.

#include "tests/vouchers/voucherfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "db/database.h"
#include "db/transaction.h"
#include "periods/yearendclosing.h"
#include "tools/reprocess/reprocess.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

// Voucher kind codes used as notedef values: D for vouchers saved as receipts or payments, T for
// transfers.
const QString D = QStringLiteral("D");
const QString T = QStringLiteral("T");

class ReprocessTest : public VoucherFixture {
public:
    using VoucherFixture::insertRow;

    // Every row of a table as text, sorted: equal dumps mean equal tables.
    QStringList dump(const QString& table) {
        // Rows are sorted and their fields joined with "|". Two dumps compare equal whatever order
        // the database returns rows in.
        auto q = company().exec(QStringLiteral("SELECT * FROM ") + table);
        EXPECT_TRUE(q);
        QStringList rows;
        while (q && q->next()) {
            QStringList row;
            for (int i = 0; i < q->record().count(); ++i)
                row << q->value(i).toString();
            rows << row.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    }
    // The three ledger tables are separated by "--" markers.
    // DamagedLedgerIsRebuiltAsPostingWroteIt uses the first marker to cut out the AcACC part.
    QStringList ledger() {
        return dump("AcACC") + QStringList{"--"} + dump("AcBLCE") + QStringList{"--"} +
               dump("AcDEPT");
    }
    // Adds voucher headers, voucher lines and the offset table to the ledger, so a test can prove
    // a run changed nothing at all.
    QStringList everything() {
        return ledger() + dump("AcNOTH") + dump("AcNOTD") + dump("AcCounter");
    }
    reprocess::Result rebuild(const QString& from, const QString& to,
                              const reprocess::Progress& progress = {}) {
        // The prompter accepts any message only during the run. Afterwards, unscripted messages
        // fail again.
        m_prompter.allowAnyMessages(true); // the run's message is checked by the cases
        // Dates are parsed as yyyyMMdd. A malformed string gives an invalid QDate, which the run
        // refuses with "日期輸入錯誤".
        auto result =
            reprocess::run(company(), m_session, m_prompter, QDate::fromString(from, "yyyyMMdd"),
                           QDate::fromString(to, "yyyyMMdd"), progress);
        m_prompter.allowAnyMessages(false);
        return result;
    }
    QString lastMessage() {
        return m_prompter.messages().empty() ? QString() : m_prompter.messages().back().text;
    }
    void exec(const QString& sql) {
        auto q = company().exec(sql);
        // An ASSERT inside a void helper ends only the helper, not the calling test.
        ASSERT_TRUE(q) << q.error().detail.toStdString();
    }
    void link(const QString& no, const QString& seq, const QString& dno, const QString& dseq,
              double amount, const QString& date) {
        // One offset row: line seq of transfer voucher no settles line dseq of transfer voucher
        // dno, by the given amount and on the given date.
        insertRow("AcCounter", {{"Notedef", T},
                                {"Noteno", no},
                                {"Noteseq", seq},
                                {"Dnotedef", T},
                                {"Dnoteno", dno},
                                {"Dnoteseq", dseq},
                                {"Acmoney", amount},
                                {"Notedate", date}});
    }

    // Vouchers of every kind over two months, one changed, one with changed texts, one
    // deleted (its rows stay at zero), one voided, with and without departments.
    void buildBooks() {
        add(VoucherKind::Transfer, "20090305", {"借|1112|000||存款|100", "貸|1111|000||現金|100"});
        add(VoucherKind::Receipt, "20090310", {"|4111|000||貨款|300", "|7119|000||雜項|200"});
        add(VoucherKind::Payment, "20090315", {"|6111|000|000|薪資|80"});
        const QString changed = add(VoucherKind::Transfer, "20090318",
                                    {"借|6299|000|000|租金|50", "貸|1111|000||現金|50"});
        // The change moves 50 to 70. A rebuild must give the department row of 6299 the changed
        // amount, 70.
        ASSERT_TRUE(change(T, changed, {"借|6299|000|000|租金|70", "貸|1111|000||現金|70"}));
        const QString gone = add(VoucherKind::Transfer, "20090320",
                                 {"借|6111|000|000|文具|10", "貸|1111|000||現金|10"});
        // The deletion asks for confirmation, so the Yes answer is scripted before remove().
        m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
        ASSERT_TRUE(service().remove(T, gone));
        const QString voided = add(VoucherKind::Receipt, "20090322", {"|4111|000||退回|5"});
        m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
        ASSERT_TRUE(service().voidVoucher(D, voided));
        // A change of the texts alone stamps the voucher without posting it again.
        exec("UPDATE AcNOTH SET Udate = '20090325', Uuser = 'TAVRO' WHERE notedate = '20090305'");
        // The April voucher lies outside every March range. A rebuild must leave its rows as they
        // are.
        add(VoucherKind::Transfer, "20090402", {"借|1112|000||四月|40", "貸|4111|000||四月|40"});
    }
};

TEST_F(ReprocessTest, RebuildOfSoundBooksChangesNothing) {
    buildBooks();
    const QStringList before = everything();
    // The ranges are March alone, a span into April, the whole year, and June, which has no
    // vouchers.
    for (const auto& [from, to] : {std::pair{"20090301", "20090331"},
                                   {"20090310", "20090405"},
                                   {"20090101", "20091231"},
                                   {"20090601", "20090630"}}) {
        SCOPED_TRACE(from);
        const reprocess::Result r = rebuild(from, to);
        EXPECT_EQ(r.outcome, reprocess::Outcome::Done) << r.message.toStdString();
        EXPECT_TRUE(lastMessage().startsWith("驗算完成!\n"));
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(ReprocessTest, JulyStartCompanyKeepsItsAccountingPeriods) {
    // The accounting year starts in July, so December 2009 and January 2010 fall in the same
    // accounting year 2009.
    changeSettings([](shell::CompanySettings& s) {
        s.Year = 2;
        s.StartM = QStringLiteral("07");
        s.CloseY = QStringLiteral("2009");
        s.CloseM = QStringLiteral("07");
    });
    add(VoucherKind::Receipt, "20091215", {"|4111|000||十二月|30"});
    add(VoucherKind::Transfer, "20100115", {"借|1112|000||一月|20", "貸|1111|000||一月|20"});
    ASSERT_TRUE(accountRow("1112/000", "2009", "07")); // January 2010 is period 2009/"07"
    const QStringList before = ledger();
    const reprocess::Result r = rebuild("20091201", "20100131"); // one accounting year
    EXPECT_EQ(r.outcome, reprocess::Outcome::Done) << r.message.toStdString();
    EXPECT_EQ(ledger(), before);
}

TEST_F(ReprocessTest, DamagedLedgerIsRebuiltAsPostingWroteIt) {
    buildBooks();
    const QStringList before = ledger();
    // Five kinds of damage: D entries deleted, 1112 amounts overwritten, a department amount
    // inflated, a stray entry for account 9999, and the March credit total and count of 4111
    // cleared.
    exec("DELETE FROM AcACC WHERE notedef = 'D'");
    exec("UPDATE AcACC SET Moneys = 1 WHERE num_1 = '1112' AND notedate < '20090401'");
    exec("UPDATE AcDEPT SET Dmoney = 999 WHERE num_1 = '6299'");
    exec("INSERT INTO AcACC (num_1, num_2, notedate, notedef, noteno, noteseq, memo, DC, "
         "Moneys, deptno, prjno, Cdate, Cuser, Udate, Uuser, Acmoney, Acmoney1) VALUES "
         "('9999', '000', '20090311', 'T', '999', '0001', '', '借', 5, '', '', '', '', '', '', 0, "
         "0)");
    // The fixture's today. The repaired month rows carry it as their change stamp instead of their
    // earlier stamp.
    const QString wrongUdate = QStringLiteral("20090320"); // today in the fixture
    exec("UPDATE AcBLCE SET Cmoney = 0, creditno = 7 WHERE num_1 = '4111' AND Months = '03'");

    EXPECT_EQ(rebuild("20090301", "20090331").outcome, reprocess::Outcome::Done);
    // The corrected month rows carry today's date as their change stamp; all else is equal.
    const auto row = accountRow("4111/000", "2009", "03");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Udate, wrongUdate);
    // 300 is the March receipt to 4111. The voided 5 counts toward neither the amount nor the
    // count of one.
    EXPECT_DOUBLE_EQ(row->Cmoney, 300);
    EXPECT_DOUBLE_EQ(row->creditno, 1);
    EXPECT_DOUBLE_EQ(deptRow("000", "6299/000", "2009", "03")->Dmoney, 70);
    // The stray 9999 entry must be gone and the deleted D entries restored exactly.
    EXPECT_EQ(dump("AcACC").join("\n").toStdString(),
              before.mid(0, before.indexOf("--")).join("\n").toStdString());
}

TEST_F(ReprocessTest, LinesWithoutHeaderGetTheirHeaderBackAndAreRebuilt) {
    buildBooks();
    const QStringList before = everything();
    exec("DELETE FROM AcNOTH WHERE notedef = 'D' AND outcode = 0");
    exec("DELETE FROM AcACC WHERE notedef = 'D'");
    EXPECT_EQ(rebuild("20090301", "20090331").outcome, reprocess::Outcome::Done);
    EXPECT_EQ(everything(), before); // the default cash account 1111/000, the lines' stamps
}

// Each check: planted damage is found, shown, and nothing is changed.
TEST_F(ReprocessTest, EachCheckFindsItsDamageAndChangesNothing) {
    // A case pairs the message a check must show with a function that plants that check's damage.
    struct Case {
        const char* message;
        std::function<void(ReprocessTest&, const QString& a, const QString& b)> plant;
    };
    // In order: a header without lines; an invalid voucher kind 'Q'; an offset row whose settling
    // voucher does not exist; and a line that both settles and is settled.
    const Case cases[] = {
        {"發現以下傳票缺明細資料!",
         [](ReprocessTest& t, const QString&, const QString&) {
             t.insertRow("AcNOTH",
                         {{"notedef", "T"}, {"noteno", "903250009"}, {"notedate", "20090325"}});
         }},
        {"發現以下傳票的傳票種類無效!",
         [](ReprocessTest& t, const QString&, const QString&) {
             t.exec("UPDATE AcNOTH SET notedef = 'Q' WHERE notedate = '20090305'");
         }},
        {"發現以下對沖資料, 並無有效傳票存在!",
         [](ReprocessTest& t, const QString& a, const QString&) {
             t.link("903309999", "0001", a, "0001", 10, "20090330");
         }},
        {"發現以下傳票明細, 出現在對沖檔的對沖項, 且出現在對沖檔的被沖項!",
         [](ReprocessTest& t, const QString& a, const QString& b) {
             t.link(b, "0001", a, "0001", 10, "20090307");
             t.link(a, "0001", b, "0002", 5, "20090306"); // a's line settles and is settled
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from a fresh company, so the damage of one case cannot trigger the next
        // case's check.
        TearDown();
        SetUp();
        const QString a =
            add(VoucherKind::Transfer, "20090306", {"借|1112|000||a|10", "貸|1111|000||a|10"});
        const QString b =
            add(VoucherKind::Transfer, "20090307", {"借|1111|000||b|10", "貸|4111|000||b|10"});
        // Voucher c, dated 20090305, is the one whose kind the second case changes to 'Q'.
        add(VoucherKind::Transfer, "20090305", {"借|1112|000||c|10", "貸|1111|000||c|10"});
        c.plant(*this, a, b);
        const QStringList before = everything();
        const reprocess::Result r = rebuild("20090301", "20090331");
        EXPECT_EQ(r.outcome, reprocess::Outcome::DamageFound);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        // The findings come back as a grid with columns and at least one row.
        EXPECT_FALSE(r.grid.rows.isEmpty());
        EXPECT_FALSE(r.grid.columns.isEmpty());
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(ReprocessTest, OffsetAmountsAreTheSumsOfTheLinks) {
    const QString a =
        add(VoucherKind::Transfer, "20090306", {"借|1112|000||應收|100", "貸|4111|000||銷貨|100"});
    const QString b =
        add(VoucherKind::Transfer, "20090310", {"借|1111|000||收回|60", "貸|1112|000||收回|60"});
    const QString c =
        add(VoucherKind::Transfer, "20090312", {"借|1111|000||收回|20", "貸|1112|000||收回|20"});
    link(b, "0002", a, "0001", 40, "20090310");
    link(c, "0002", a, "0001", 20, "20090312");
    EXPECT_EQ(rebuild("20090310", "20090331").outcome, reprocess::Outcome::Done);
    EXPECT_DOUBLE_EQ(entries(T, a)[0].Acmoney, 60); // settled, although a lies outside
    EXPECT_DOUBLE_EQ(entries(T, b)[1].Acmoney, 40); // the settling lines' entries
    EXPECT_DOUBLE_EQ(entries(T, c)[1].Acmoney, 20);
    // b's first line is in no offset row, so its amount stays 0.
    EXPECT_DOUBLE_EQ(entries(T, b)[0].Acmoney, 0);
}

TEST_F(ReprocessTest, LinkToAMissingLineEndsTheRunUnchanged) {
    const QString a =
        add(VoucherKind::Transfer, "20090306", {"借|1112|000||應收|100", "貸|4111|000||銷貨|100"});
    link(a, "0007", a, "0001", 5, "20090228"); // dated outside: check 3 does not see it
    const QStringList before = everything();
    const reprocess::Result r = rebuild("20090301", "20090331");
    EXPECT_EQ(r.outcome, reprocess::Outcome::MissingLines);
    EXPECT_EQ(r.problemKeys, QStringList{a + "-0007"});
    EXPECT_EQ(lastMessage(),
              "在對沖檔中出現不存在於傳票明細檔的單據 (傳票編號=[" + a + "] 明細序號=[0007]!");
    EXPECT_EQ(everything(), before);
}

TEST_F(ReprocessTest, RangesOutsideOneAccountingYearAreRefused) {
    // Each case gives a date range and the message expected when the range is refused.
    const struct {
        const char* from;
        const char* to;
        const char* message; // empty: accepted
    } cases[] = {
        {"20090301", "20091231", ""},
        {"20091201", "20100131", "必須在同一會計年度!"},
        {"20090331", "20090301", "截止日期應在開始日期之後!"},
        {"2009x301", "20090331", "日期輸入錯誤"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const reprocess::Result r = rebuild(c.from, c.to);
        // An empty message means the range must be accepted and the run must finish.
        if (*c.message) {
            EXPECT_EQ(r.outcome, reprocess::Outcome::Refused);
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(r.outcome, reprocess::Outcome::Done);
        }
    }
}

TEST_F(ReprocessTest, YearEndEntriesAndOpeningRowsSurviveAnEmptyRange) {
    // An "X" entry on the last day of March and an opening-balance row for month "00". A March
    // rebuild with no vouchers must keep both.
    insertRow("AcACC", {{"num_1", "3353"},
                        {"num_2", "000"},
                        {"notedate", "20090331"},
                        {"notedef", "X"},
                        {"noteno", "X1"},
                        {"noteseq", "0001"},
                        {"DC", "貸"},
                        {"Moneys", 9.0}});
    insertRow("AcBLCE", {{"num_1", "1111"},
                         {"num_2", "000"},
                         {"Years", "2009"},
                         {"Months", "00"},
                         {"Dmoney", 500.0},
                         {"debtno", 1}});
    const QStringList before = ledger();
    EXPECT_EQ(rebuild("20090301", "20090331").outcome, reprocess::Outcome::Done);
    EXPECT_EQ(ledger(), before);
}

// The closing puts the year's profit into the profit account's month-12 row and writes it as
// a "X" entry; a rebuild of December (no voucher there touches that account) keeps both.
TEST_F(ReprocessTest, ClosedYearKeepsTheClosingsProfitRow) {
    buildBooks();
    // The current year is set to 2009 so that the closing runs for 2009.
    changeSettings([](shell::CompanySettings& s) { s.NowY = QStringLiteral("2009"); });
    m_prompter.allowAnyMessages(true);
    // The callback supplies the closing's money value as fixed units. Every message of the closing
    // is allowed.
    const core::Status closed =
        periods::YearEndClosing(company(), m_session, m_prompter,
                                [](const QString&) -> core::Result<core::Money> {
                                    return core::Money::fromUnits(12345000);
                                })
            .run();
    m_prompter.allowAnyMessages(false);
    ASSERT_TRUE(closed) << closed.error().detail.toStdString();
    const QStringList before = ledger();
    // December alone and the whole year. No December voucher touches the profit account, so both
    // runs must keep the closing's row.
    for (const auto& [from, to] : {std::pair{"20091201", "20091231"}, {"20090101", "20091231"}}) {
        SCOPED_TRACE(from);
        const reprocess::Result r = rebuild(from, to);
        EXPECT_EQ(r.outcome, reprocess::Outcome::Done) << r.message.toStdString();
        EXPECT_EQ(ledger(), before);
    }
}

TEST_F(ReprocessTest, StopRollsEverythingBack) {
    buildBooks();
    // Plants damage, so a run that completed its repair would change the data.
    exec("UPDATE AcBLCE SET Dmoney = 1");
    const QStringList before = everything();
    int rows = 0;
    reprocess::Progress progress;
    QStringList steps;
    progress.step = [&](const QString& s) { steps << s; };
    progress.advanced = [&](int, int) { ++rows; };
    // The stop request is honoured once two rows have been reported, which is after the clearing
    // step has begun. Everything must be rolled back, so the planted damage is still there.
    progress.stopRequested = [&] { return rows >= 2; }; // during the regeneration
    const reprocess::Result r = rebuild("20090301", "20090331", progress);
    EXPECT_EQ(r.outcome, reprocess::Outcome::Stopped);
    EXPECT_EQ(lastMessage(), "使用者中止, 驗算必須重新進行!");
    EXPECT_TRUE(steps.contains("清除 範圍內的分類帳資料"));
    EXPECT_EQ(everything(), before);
}

// A save under way on another connection keeps the rebuild out: it is refused with its
// message rather than regenerating the ledger beside the save.
TEST_F(ReprocessTest, AWriterOnAnotherConnectionKeepsTheRebuildOut) {
    buildBooks();
    // A fifth of a second instead of the busy timeout.
    exec(company().isSqlite() ? "PRAGMA busy_timeout = 200"
                              : "SELECT set_config('lock_timeout', '200', false)");
    // A second connection holds an open write transaction on AcNOTD while the rebuild runs.
    auto other = db::Database::openCompany(company().directory());
    ASSERT_TRUE(other) << other.error().detail.toStdString();
    db::Transaction saving(*other);
    ASSERT_TRUE(saving.begin());
    ASSERT_TRUE(other->exec("UPDATE AcNOTD SET memo = 'x' WHERE notedate = '20090305'"));
    const QStringList before = everything();

    const reprocess::Result r = rebuild("20090301", "20090331");
    EXPECT_EQ(r.outcome, reprocess::Outcome::Refused);
    EXPECT_EQ(lastMessage(), "公司資料庫正由其他程式使用中, 請先結束主程式再驗算!");
    EXPECT_EQ(everything(), before);
    // Once the other transaction is rolled back, the same range runs to completion.
    saving.rollback();
    EXPECT_EQ(rebuild("20090301", "20090331").outcome, reprocess::Outcome::Done);
}

TEST(ReprocessDuration, DaysOnlyWhenThereIsOne) {
    EXPECT_EQ(reprocess::durationText(0), "00:00:00");
    // 3725 seconds is 1 h 2 min 5 s.
    EXPECT_EQ(reprocess::durationText(3725), "01:02:05");
    // A day count and a space come before the time only when at least one whole day has passed.
    EXPECT_EQ(reprocess::durationText(2 * 86400 + 59), "2 00:00:59");
}

} // namespace
