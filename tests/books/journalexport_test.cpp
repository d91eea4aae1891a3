// journalexport_test.cpp: the plain-text journal export read back by the two command-line
// accounting tools (installed by scripts/setup-deps; a missing tool fails the test): their
// per-account balances equal the month totals of vouchers entered through the service, and
// text the format would misread comes back exactly.

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "books/journalexport.h"
#include "books/journalexportstore.h"
#include "core/money.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using Balances = QMap<QString, qint64>; // "num_1/num_2" -> debit-positive units

using books::JournalTextUse;
using vouchers::VoucherKind;

// Month totals of Years 2009, months m1..m2: Dmoney - Cmoney per account, nonzero only.
const QString kMonthTotals = QStringLiteral(
    "SELECT num_1, num_2, SUM(Dmoney) - SUM(Cmoney) FROM AcBLCE WHERE Years = '2009' "
    "AND Months >= :m1 AND Months <= :m2 GROUP BY num_1, num_2");

// Fields of one CSV line as both tools write it (quoted, "" or \" for a quote).
QStringList csvFields(const QString& line) {
    // Splits on commas outside quotes. Inside quotes, a backslash or quote that is followed by a
    // quote yields one literal quote. Example: "a""b",c gives the fields a"b and c, because the
    // quote before the comma closes the quoted part.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Taking line[++i] consumes the pair and keeps the quoted state, so "x\"y" reads as x"y
        // instead of ending the field early.
        if (quoted && (c == u'\\' || c == u'"') && i + 1 < line.size() && line[i + 1] == u'"')
            field += line[++i];
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields << field, field.clear();
        else
            field += c;
    }
    // The last field is always appended, so an empty line yields one empty field and a trailing
    // comma yields an empty last field.
    return fields << field;
}

// m_dir gives each test its own temporary directory, which is removed together with the fixture.
class JournalExportTest : public testing_support::VoucherFixture {
protected:
    // With no bounds the result is compared against whole-year totals, so empty strings stand for
    // an open range here.
    QString exportJournal(const QString& from = {}, const QString& to = {}) {
        books::JournalExportStore store(company());
        // The file name is fixed, so every call within one test returns the same path.
        const QString path = m_dir.filePath(QStringLiteral("books.journal"));
        const auto counts = books::exportJournal(store, from, to, path);
        // A failed export is reported but the path is still returned, so the tool runs that follow
        // report their own failures as well.
        EXPECT_TRUE(counts) << counts.error().detail.toStdString();
        return path;
    }

    // The tool's standard output; a missing tool, a failed run or any warning fails the test.
    static QString run(const QString& tool, const QStringList& args) {
        // findExecutable searches PATH. An empty result means the tool is absent, and the empty
        // return then makes the callers' comparisons fail as well.
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty()) {
            ADD_FAILURE() << tool.toStdString() << " is not installed (scripts/setup-deps)";
            return {};
        }
        QProcess p;
        p.start(program, args);
        // Waits up to 60 000 ms for the tool to exit.
        EXPECT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << err.toStdString();
        // Any text on standard error fails the test even with exit code 0, so tool warnings about
        // the exported file count as failures.
        EXPECT_TRUE(err.isEmpty()) << tool.toStdString() << ": " << err.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static void addBalance(Balances& b, const QString& account, const QString& amount) {
        // Both tools' amounts go through the same Money text parser after trimming. A value that
        // cannot be parsed fails the test and leaves b unchanged.
        const auto money = core::Money::fromText(amount.trimmed());
        ASSERT_TRUE(money) << account.toStdString() << " " << amount.toStdString();
        // Exported account names are "code name" with escapes. After unescaping, the text before
        // the first space is the key: "1112/001 零用..." gives "1112/001", the same form monthTotals
        // builds.
        const QString code = books::unescapeJournalText(account).section(u' ', 0, 0);
        // += adds rather than sets, so several output lines naming the same code sum into one
        // balance.
        b[code] += money->units();
    }

    static Balances hledgerBalances(const QString& file, const QStringList& query = {}) {
        Balances b;
        const QStringList lines =
            run(QStringLiteral("hledger"),
                QStringList{"-f", file, "bal", "--flat", "-N", "-O", "csv"} + query)
                .split(u'\n', Qt::SkipEmptyParts);
        // mid(1) skips the CSV header row hledger writes first.
        for (const QString& line : lines.mid(1)) {
            const QStringList f = csvFields(line);
            // Column 0 is the account and column 1 the balance. value() gives empty strings for
            // short rows, which then fail in addBalance.
            addBalance(b, f.value(0), f.value(1));
        }
        return b;
    }

    // The custom balance format prints one account and amount per line, separated by a tab, with
    // no header and, with --no-total, no total row, so every line is read.
    static Balances ledgerBalances(const QString& file, const QStringList& query = {}) {
        Balances b;
        const QStringList lines =
            run(QStringLiteral("ledger"),
                QStringList{"-f", file, "--flat", "--no-total", "--balance-format",
                            "%(account)\t%(quantity(display_total))\n", "bal"} +
                    query)
                .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            addBalance(b, line.section(u'\t', 0, 0), line.section(u'\t', 1));
        return b;
    }

    Balances monthTotals(const QString& m1, const QString& m2) {
        Balances b;
        // Months are compared as text, so the bounds must be two-digit strings such as "03".
        auto q = company().exec(kMonthTotals, {{"m1", m1}, {"m2", m2}});
        EXPECT_TRUE(q);
        while (q && q->next()) {
            // Stored sums come back as doubles and are turned into integer units. One unit is
            // 0.0001 here, so 150.0001 becomes 1 500 001 units.
            const qint64 units = core::Money::fromStored(q->value(2).toDouble()).units();
            // Zero totals are dropped, so the map holds only nonzero balances and the tools' maps
            // must match it exactly.
            if (units != 0)
                b[q->value(0).toString() + u'/' + q->value(1).toString()] = units;
        }
        return b;
    }

    static QString read(const QString& path) {
        QFile f(path);
        // An unreadable file reads as an empty string.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
};

TEST_F(JournalExportTest, ToolBalancesEqualTheMonthTotals) {
    // The 0.25 line and the two-sided transfers exercise fractional units as well as both debit
    // and credit.
    add(VoucherKind::Receipt, "20090115", {"|4111|000||貨款|300", "|4111|000||運費|0.25"});
    add(VoucherKind::Payment, "20090210", {"|6111|000|000|薪資|1200.5"});
    add(VoucherKind::Transfer, "20090305", {"借|1141|000||賒銷|1000", "貸|4111|000||賒銷|1000"});
    // The voucher number is kept so the test can check it is absent from the export once the
    // voucher is voided.
    const QString voided = add(VoucherKind::Receipt, "20090306", {"|4111|000||退回|77"});
    // voidVoucher asks this question first, so the expectation must be set before the call.
    m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().voidVoucher(QStringLiteral("D"), voided));
    const QString changed =
        add(VoucherKind::Transfer, "20090310", {"借|1112|000||零用|100", "貸|1111|000||付現|100"});
    // Changing the amount to 150.0001 needs the fourth decimal place to survive both export and
    // parsing.
    ASSERT_TRUE(change(QStringLiteral("T"), changed,
                       {"借|1112|000||零用|150.0001", "貸|1111|000||付現|150.0001"}));
    add(VoucherKind::Transfer, "20090402", {"借|6111|000|000|薪資|40", "貸|1111|000||付現|40"});

    const Balances year = monthTotals("01", "12");
    // Five accounts have a nonzero year total. This check keeps the test from comparing two empty
    // maps.
    ASSERT_EQ(year.size(), 5);
    const QString all = exportJournal();
    // The voided voucher's number must not appear anywhere in the exported text.
    EXPECT_FALSE(read(all).contains(voided));
    EXPECT_EQ(hledgerBalances(all), year);
    // Every account and tag is declared before use: the strict modes read the file too.
    EXPECT_EQ(ledgerBalances(all, {"--pedantic"}), year);
    // Only run's own checks act here: a nonzero exit or any message on standard error fails the
    // test.
    run("hledger", {"-f", all, "check", "accounts"});

    // The range bounds the export as the month rows bound the totals.
    const Balances march = monthTotals("03", "03");
    // Bounds are inclusive days written as YYYYMMDD.
    const QString marchOnly = exportJournal("20090301", "20090331");
    EXPECT_EQ(hledgerBalances(marchOnly), march);
    EXPECT_EQ(ledgerBalances(marchOnly), march);
    // hledger's -e date is exclusive, so 2009-04-01 ends the query after March 31.
    EXPECT_EQ(hledgerBalances(all, {"-b", "2009-03-01", "-e", "2009-04-01"}), march);
}

TEST_F(JournalExportTest, MisreadTextComesBackExactlyAndClosingRowsAreTagged) {
    // The name holds a double space, ';', '@', ':', a tab, parentheses and a backslash, each of
    // which would be read as syntax if written raw.
    const QString name = QStringLiteral("零用  金;@:\t(甲)\\");
    // This chart row gives 1112/001 the name, so the exported account carries it after the code.
    insertRow("AcSBJD", {{"num_0", "111"}, {"num_1", "1112"}, {"num_2", "001"}, {"CName", name}});
    // The memos cover a leading semicolon, runs of spaces, '@', a tab, a newline, a leading space,
    // a literal escape sequence, parentheses, full-width spaces and an empty memo.
    const QStringList memos{";開頭分號", "兩個  空格",    "a@b 1 @ 2",    "tab\t分隔",    "換\n行",
                            " 前導空格", "反斜線\\u003b", "(括號) *星號", "全形　　空格", ""};
    int serial = 0;
    // Rows go straight into AcACC with a nine-digit zero-padded noteno: serial 1 gives 000000001,
    // which is exported as the code T000000001.
    auto entry = [&](const QString& kind, const QString& account, const char* seq, const char* dc,
                     double amount, const QString& memo) {
        const QStringList code = account.split(u'/');
        insertRow("AcACC", {{"num_1", code[0]},
                            {"num_2", code[1]},
                            {"notedate", "20090301"},
                            {"notedef", kind},
                            {"noteno", QStringLiteral("%1").arg(serial, 9, 10, QChar(u'0'))},
                            {"noteseq", seq},
                            {"memo", memo},
                            {"DC", QString::fromUtf8(dc)},
                            {"Moneys", amount}});
    };
    for (const QString& memo : memos) {
        ++serial;
        // Each memo gets a balanced pair of 10, debit 1112/001 and credit 1111/000, under the same
        // serial.
        entry("T", "1112/001", "0001", "借", 10, memo);
        entry("T", "1111/000", "0002", "貸", 10, memo);
    }
    // A carried-forward pair that does not balance on its own.
    ++serial;
    entry("X", "1112/001", "0001", "借", 5, "期初金額");
    const QString file = exportJournal();

    // hledger's print CSV has a header and then one row per posting. Column 4 is the code, column
    // 5 the description and column 7 the account.
    const QStringList printed =
        run("hledger", {"-f", file, "print", "-O", "csv"}).split(u'\n', Qt::SkipEmptyParts);
    // Both postings of a transaction write the same entry, so the map keeps one description per
    // code.
    QMap<QString, QString> descriptions; // code -> description
    for (const QString& line : printed.mid(1)) {
        const QStringList f = csvFields(line);
        descriptions[f.value(4)] = books::unescapeJournalText(f.value(5));
        // Only the first transaction's 1112/001 posting is checked for a full round trip of the
        // account name.
        if (f.value(4) == "T000000001" && f.value(7).startsWith("1112/001")) {
            EXPECT_EQ(books::unescapeJournalText(f.value(7)).toStdString(),
                      ("1112/001 " + name).toStdString());
        }
    }
    const QStringList payees = run("ledger", {"-f", file, "csv"}).split(u'\n', Qt::SkipEmptyParts);
    // ledger prints one line per posting, so 10 pairs plus the closing row give 21 lines. The memo
    // holding a newline would add lines if it were written raw.
    ASSERT_EQ(payees.size(), 2 * memos.size() + 1);
    for (int i = 0; i < memos.size(); ++i) {
        // Serial i+1 padded to nine digits: i = 0 gives T000000001.
        const QString code = QStringLiteral("T%1").arg(i + 1, 9, 10, QChar(u'0'));
        EXPECT_EQ(descriptions.value(code).toStdString(), memos[i].toStdString()) << i;
        // ledger shows a transaction without description with a placeholder.
        const QString payee = csvFields(payees[2 * i]).value(2);
        EXPECT_EQ(
            books::unescapeJournalText(payee).toStdString(),
            (memos[i].isEmpty() ? QStringLiteral("<Unspecified payee>") : memos[i]).toStdString())
            << i;
    }

    // In units of 0.0001: 1111/000 is credited 10 × 10 = 100, giving -1 000 000; 1112/001 is
    // debited 100 plus the unbalanced closing 5, giving 1 050 000.
    const Balances withClosing{{"1111/000", -1'000'000}, {"1112/001", 1'050'000}};
    const Balances movements{{"1111/000", -1'000'000}, {"1112/001", 1'000'000}};
    EXPECT_EQ(hledgerBalances(file), withClosing);
    EXPECT_EQ(ledgerBalances(file), withClosing);
    // Excluding the kind=X tag drops the closing row, so 1112/001 falls back to 1 000 000. Each
    // tool spells the tag query its own way.
    EXPECT_EQ(hledgerBalances(file, {"not:tag:kind=X"}), movements);
    EXPECT_EQ(ledgerBalances(file, {"not", "%kind=X"}), movements);
}

// Each case gives the text, where it is used and the exact written form.
TEST(JournalTextTest, EscapesOnlyWhatTheFormatMisreads) {
    const struct {
        const char16_t* text;
        JournalTextUse use;
        const char16_t* written;
    } cases[] = {
        {u"現金 零用", JournalTextUse::Account, u"現金 零用"},
        {u"a  b", JournalTextUse::Account, u"a\\u0020\\u0020b"},
        {u"a:b;c", JournalTextUse::Account, u"a\\u003ab\\u003bc"},
        {u"a:b", JournalTextUse::Description, u"a:b"},
        {u"(a) [b]", JournalTextUse::Account, u"\\u0028a) [b]"},
        {u" x\t\n", JournalTextUse::Description, u"\\u0020x\\u0009\\u000a"},
        {u"\\u0020", JournalTextUse::Description, u"\\u005cu0020"},
        {u"x ", JournalTextUse::Description, u"x\\u0020"},
    };
    // A single space inside an account stays, but both spaces of a double space are escaped. ':'
    // and ';' are escaped in accounts, while ':' stays in descriptions. Only a leading '(' is
    // escaped. Leading and trailing spaces, tabs and newlines are escaped in descriptions.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString written = books::journalText(text, c.use);
        EXPECT_EQ(written.toStdString(), QString::fromUtf16(c.written).toStdString());
        // Unescaping the written form must give back the input. This includes the input that
        // already looks like an escape, whose backslash is written as an escape itself.
        EXPECT_EQ(books::unescapeJournalText(written).toStdString(), text.toStdString());
    }
}

} // namespace
