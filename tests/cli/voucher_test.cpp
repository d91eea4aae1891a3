// voucher_test.cpp: the voucher commands as a user runs them: add, list, show, change,
// delete and void behind their questions, the line rules of entry, an import with a refused
// voucher among good ones, and show output read back through import.

#include <iterator>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

// Every test runs as TAVRO against one fixture. run stores nothing between calls, so a test reads
// back what it needs, such as a voucher number from stdout.
class VoucherCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    // The password reaches runCli as its third argument, the environment password, so no
    // --password appears on the command line.
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
};

TEST_F(VoucherCommands, AddShowChangeVoidAndDelete) {
    // Kind D lines leave the side empty. The show check below expects this voucher to print
    // against 1111/000 on the 貸 side, and as the first voucher of 15 March its number is expected
    // to be 403150001.
    auto added = run({"voucher", "add", "--kind", "D", "--date", "20240315", "--line",
                      "|4111|000||貨款|300", "--line", "|7119|000||雜項|200"});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(), "403150001");

    // The 借 side is 100 and the 貸 side 99.99, so the voucher is refused with exit 1. A difference
    // of one cent is enough.
    auto unbalanced = run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line",
                           "借|1112|000||x|100", "--line", "貸|1111|000||y|99.99"});
    EXPECT_EQ(unbalanced.code, 1);
    EXPECT_TRUE(unbalanced.err.contains("借貸不平"));
    // An unknown kind exits with 2, the code for a rejected argument, so no voucher rule is ever
    // checked.
    EXPECT_EQ(run({"voucher", "add", "--kind", "X", "--date", "20240315"}).code, 2);

    const auto shown = run({"voucher", "show", "403150001"});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    // Each show line gives the number, kind, date, account, side, num_1, num_2, department, memo,
    // amount, project and sequence, in that order.
    EXPECT_TRUE(shown.out.contains("403150001,D,20240315,1111/000,貸,4111,000,,貨款,300,,0001,0"));

    // A change with one line replaces every line of the voucher, so the 雜項 line is gone
    // afterwards.
    const auto changed = run({"voucher", "change", "403150001", "--line", "|4111|000||貨款|350"});
    ASSERT_EQ(changed.code, 0) << changed.err.toStdString();
    EXPECT_FALSE(run({"voucher", "show", "403150001"}).out.contains("雜項"));

    EXPECT_EQ(run({"voucher", "void", "403150001"}).code, 1); // the question defaults to Cancel
    ASSERT_EQ(run({"--yes", "voucher", "void", "403150001"}).code, 0);
    const auto list = run({"voucher", "list", "--kind", "D"});
    // After the void the voucher still lists, with outcode 1.
    EXPECT_EQ(list.out, "kind,noteno,notedate,account,outcode\nD,403150001,20240315,1111/000,1\n");
    ASSERT_EQ(run({"voucher", "delete", "403150001"}).code, 0); // voided: no question
    // Only the header line is left once the voucher is deleted.
    EXPECT_EQ(run({"voucher", "list"}).out, "kind,noteno,notedate,account,outcode\n");
}

TEST_F(VoucherCommands, AddRunsTheLineRulesOfEntry) {
    // The default department goes with an account without department management.
    const auto added = run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line",
                            "借|1112|000|000|x|5", "--line", "貸|1111|000|000|y|5"});
    // Department 000 is given on both lines, yet show prints an empty department field, so the
    // default department is not stored on these accounts.
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_TRUE(run({"voucher", "show", added.out.trimmed()}).out.contains(",借,1112,000,,x,5,"));

    // A line with a side but no account is followed by no other.
    const auto unfinished =
        run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line", "借||||x|", "--line",
             "借|1112|000||x|5", "--line", "貸|1111|000||y|5"});
    EXPECT_EQ(unfinished.code, 1);
    EXPECT_TRUE(unfinished.err.contains("請輸入總帳科目、明細科目及金額欄必需都輸入資料！"));
}

TEST_F(VoucherCommands, ImportEntersNothingWhileAnyVoucherIsRefusedAndNamesItsRow) {
    const QString file = fx.installation().path("vouchers.csv");
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Counting the header as row 1, A spans rows 2 and 3 and B spans rows 4 and 5. B's unknown
    // account 9999 is on row 5, but the message is expected to name row 4, the first row of B. A
    // and C would be valid on their own.
    csv.write("key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno\n"
              "A,T,20240317,,借,1112,000,,a,5,\n"
              "A,T,20240317,,貸,1111,000,,a,5,\n"
              "B,T,20240317,,借,1112,000,,b,5,\n"
              "B,T,20240317,,貸,9999,000,,b,5,\n"
              "C,C,20240317,1111/000,,6299,000,000,c,7,\n");
    csv.close();
    // The empty string adds no flag, so the default mode is checked as well as --atomic. Both must
    // enter nothing, not even A.
    for (const char* mode : {"--atomic", ""}) {
        QStringList args{"voucher", "import"};
        if (*mode)
            args << mode;
        // << adds the file to args and passes the result, so the path comes after the mode.
        const auto imported = run(args << file);
        EXPECT_EQ(imported.code, 1) << mode;
        EXPECT_EQ(imported.out, "") << mode;
        EXPECT_TRUE(imported.err.contains("row 4: B: 會計科目不存在"))
            << imported.err.toStdString();
        EXPECT_TRUE(imported.err.contains("nothing was entered")) << imported.err.toStdString();
    }
    // Only the header is printed, so neither import stored A or C.
    EXPECT_EQ(run({"voucher", "list"}).out, "kind,noteno,notedate,account,outcode\n");
}

// What show prints, import reads back: a memo with quotes and commas arrives whole in the new
// voucher, and the new voucher shows as the old one did. Line breaks are shown quoted, and an
// import refuses them (a control character) with their row.
TEST_F(VoucherCommands, ShowOutputImportsBackWithEveryMemoWhole) {
    struct MemoCase {
        const char* memo;
        const char* shownAs; // the memo's CSV field in the show output
    };
    // A quote is doubled and quotes its field, and a comma quotes its field. A tab, a leading
    // space and an empty memo print unquoted.
    const MemoCase cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a,b", "\"a,b\""},
        {"tab\tinside", "tab\tinside"},
        {" leading space", " leading space"}, // trailing spaces are not stored
        {"", ""},
    };
    {
        // This voucher is stored with line breaks in its memos, so show must quote them, and the
        // import must refuse the same text.
        const auto added = run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line",
                                "借|1112|000||two\nlines|1", "--line", "貸|1111|000||cr\ronly|1"});
        ASSERT_EQ(added.code, 0) << added.err.toStdString();
        const auto shown = run({"voucher", "show", added.out.trimmed()});
        EXPECT_TRUE(shown.out.contains("\"two\nlines\"")) << shown.out.toStdString();
        EXPECT_TRUE(shown.out.contains("\"cr\ronly\"")) << shown.out.toStdString();
        const QString file = fx.installation().path("breaks.csv");
        QFile csv(file);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(shown.out.toUtf8());
        csv.close();
        const auto imported = run({"voucher", "import", file});
        EXPECT_EQ(imported.code, 1);
        // The refusal names the row, the column and the character's code point, and the carriage
        // return is reported too.
        EXPECT_TRUE(imported.err.contains("row 2: column memo holds the control character U+000a"))
            << imported.err.toStdString();
        EXPECT_TRUE(imported.err.contains("U+000d")) << imported.err.toStdString();
    }
    QStringList add{"voucher", "add", "--kind", "T", "--date", "20240315"};
    for (const MemoCase& c : cases)
        add << "--line" << QStringLiteral("借|1112|000||%1|1").arg(QString::fromUtf8(c.memo));
    add << "--line" << QStringLiteral("貸|1111|000||total|%1").arg(int(std::size(cases)));
    const auto added = run(add);
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    const QString number = added.out.trimmed();

    const auto shown = run({"voucher", "show", number});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    for (const MemoCase& c : cases)
        EXPECT_TRUE(shown.out.contains(
            QStringLiteral(",借,1112,000,,%1,1,").arg(QString::fromUtf8(c.shownAs))))
            << "memo " << c.memo;

    const QString file = fx.installation().path("shown.csv");
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(shown.out.toUtf8());
    csv.close();
    const auto imported = run({"voucher", "import", file});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    // Import prints the key, which here is the shown voucher's number, then a tab, then the number
    // of the new voucher.
    const QStringList keyAndNumber = imported.out.trimmed().split(u'\t');
    ASSERT_EQ(keyAndNumber.size(), 2) << imported.out.toStdString();
    EXPECT_EQ(keyAndNumber[0], number);
    const QString copy = keyAndNumber[1];
    ASSERT_NE(copy, number);

    const auto reshown = run({"voucher", "show", copy});
    ASSERT_EQ(reshown.code, 0) << reshown.err.toStdString();
    // The reprint must match the first print with only the voucher number replaced. This proves
    // every memo, including the leading space, arrived whole.
    EXPECT_EQ(reshown.out, QString(shown.out).replace(number, copy));
}

TEST_F(VoucherCommands, AKilledImportHasPrintedWhatItStoredAndStoredNoVoucherInPart) {
    const QString file = fx.installation().path("many.csv");
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno\n");
    // 20,000 vouchers of two lines each, keyed K0 to K19999. This is enough that the import is
    // still running when it is killed.
    for (int i = 0; i < 20'000; ++i)
        csv.write(
            QStringLiteral("K%1,T,20240317,,借,1112,000,,m,5,\nK%1,T,20240317,,貸,1111,000,,m,5,\n")
                .arg(i)
                .toUtf8());
    csv.close();
    // startCli leaves the process running, so the test can read its output and count what it has
    // stored meanwhile.
    auto importing = cli_test::startCli(
        fx, {"--today", "20240320", "--user", "TAVRO", "voucher", "import", file},
        fx.demoPassword());
    // Counts the voucher headers stored so far, through the fixture's own connection. It gives -1
    // if the query fails, which the checks below then treat as a failure.
    auto stored = [this] {
        auto q = fx.company().exec("SELECT count(*) FROM AcNOTH");
        return q && q->next() ? q->value(0).toInt() : -1;
    };
    // What it prints is read as it goes, as a terminal or a pipe would (a full pipe would
    // hold the import in its write). It is killed while it enters a later group of vouchers,
    // once it has printed an earlier one.
    QByteArray out;
    // At most 600 waits of up to 50 ms each. The loop stops once at least 5 vouchers are stored
    // and the printed lines have caught up with them.
    for (int wait = 0; wait < 600; ++wait) {
        importing->waitForReadyRead(50);
        out += importing->readAllStandardOutput();
        const int saved = stored();
        if (saved >= 5 && out.count('\n') >= saved)
            break;
    }
    // If the import has already finished, the kill would prove nothing, so the test stops here.
    ASSERT_EQ(importing->state(), QProcess::Running) << "the import ended before it was killed";
    importing->kill();
    ASSERT_TRUE(importing->waitForFinished(30'000));
    // Reads what was still buffered, so the count includes every line printed before the kill.
    out += importing->readAllStandardOutput();
    const int printed = int(out.count('\n'));
    const int saved = stored();
    EXPECT_GE(saved, 5);
    EXPECT_LT(saved, 20'000);
    // Every printed number must be stored, and at most one stored voucher may be left unprinted
    // when the kill lands.
    EXPECT_LE(printed, saved);
    EXPECT_GE(printed, saved - 1) << "a rerun would enter these again";

    // No voucher is stored in part, and the month totals are the sums of the entries.
    auto zero = [this](const char* sql) {
        auto q = fx.company().exec(QString::fromUtf8(sql));
        return q && q->next() ? q->value(0).toInt() : -1;
    };
    // Counts the headers whose detail or entry rows are not exactly two, the lines each voucher
    // was given. Zero means no voucher was cut short.
    EXPECT_EQ(zero("SELECT count(*) FROM AcNOTH h WHERE "
                   "(SELECT count(*) FROM AcNOTD d WHERE d.notedef = h.notedef AND "
                   "d.noteno = h.noteno) <> 2 OR (SELECT count(*) FROM AcACC a WHERE "
                   "a.notedef = h.notedef AND a.noteno = h.noteno) <> 2"),
              0);
    // For March 2024, each balance row's Dmoney must equal the sum of the 借 entries and its Cmoney
    // the sum of the 貸 entries for its account. coalesce makes an account with no entries sum to
    // 0.
    EXPECT_EQ(zero("SELECT count(*) FROM AcBLCE b WHERE Years = '2024' AND Months = '03' AND ("
                   "Dmoney <> (SELECT coalesce(sum(Moneys), 0) FROM AcACC a WHERE "
                   "a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND a.DC = '借' AND "
                   "substr(a.notedate, 1, 6) = '202403') OR "
                   "Cmoney <> (SELECT coalesce(sum(Moneys), 0) FROM AcACC a WHERE "
                   "a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND a.DC = '貸' AND "
                   "substr(a.notedate, 1, 6) = '202403'))"),
              0);
    // Only 1111 and 1112 are posted, so each must have exactly one March balance row.
    EXPECT_EQ(zero("SELECT count(*) FROM AcBLCE WHERE Years = '2024' AND Months = '03' AND "
                   "num_1 IN ('1111', '1112')"),
              2);
}

} // namespace

TEST_F(VoucherCommands, ReportVoucherPrintsARangeToPdfWithTheWindowsChecks) {
    ASSERT_EQ(run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line",
                   "借|1112|000||撥補|100", "--line", "貸|1111|000||現金|100"})
                  .code,
              0);
    const QString pdf = fx.installation().root() + QStringLiteral("/vouchers.pdf");
    const QStringList range{"report", "voucher",  "--kind", "T",
                            "--from", "20240301", "--to",   "20240331"};
    // The print must succeed and write a file that starts with the PDF signature.
    const auto printed = run(range + QStringList{"--overprint", "--out", pdf});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    // 40315000 has eight digits, one fewer than numbers such as 403150001, so the start number is
    // refused with exit 1.
    const auto shortNumber = run(range + QStringList{"--start-no", "40315000", "--out", pdf});
    EXPECT_EQ(shortNumber.code, 1);
    EXPECT_TRUE(shortNumber.err.contains("傳票單號輸入不正確！請重新輸入！"));
    // The range holds only a T voucher, so kind D has nothing to print and exits with 1.
    const auto none = run({"report", "voucher", "--kind", "D", "--from", "20240301", "--to",
                           "20240331", "--out", pdf});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains("沒有相關資料可供列印"));
    // An unknown paper and a range left out both exit with 2, as argument errors.
    EXPECT_EQ(run(range + QStringList{"--paper", "B5", "--out", pdf}).code, 2);
    EXPECT_EQ(run({"report", "voucher", "--kind", "T", "--out", pdf}).code, 2);
}
