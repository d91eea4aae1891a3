// voucherimport_test.cpp: the voucher CSV and its import, a refused voucher among good ones.

#include "tests/vouchers/voucherfixture.h"

#include "vouchers/voucherimport.h"

#include <QBuffer>

#include "db/database.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

class VoucherImportTest : public VoucherFixture {};

const QByteArray kHeader = "key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno\n";

} // namespace

TEST_F(VoucherImportTest, RefusedVoucherIsReportedWithItsKeyAndSkipped) {
    const QByteArray csv = kHeader + "K1,D,20090315,,,4111,000,,\"貨款, 三月\",300,\n"
                                     "K1,D,20090315,,,7119,000,,雜項,200,\n"
                                     "K2,T,20090315,,借,1112,000,,零用,100,\n"
                                     "K2,T,20090315,,貸,1111,000,,付現,99.99,\n"
                                     "K3,T,20090316,,D,1112,000,,零用,50,\r\n"
                                     "K3,T,20090316,,C,1111,000,,付現,50,\r\n";
    auto vouchers = readVoucherCsv(csv);
    ASSERT_TRUE(vouchers) << vouchers.error().detail.toStdString();
    ASSERT_EQ(vouchers->size(), 3);
    EXPECT_EQ((*vouchers)[0].draft.lines[0].memo, "貨款, 三月");
    EXPECT_EQ((*vouchers)[2].row, 6);

    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    m_prompter.expectMessage("K2: 借貸不平");
    const auto outcomes = importVouchers(importing, keyed, *vouchers);
    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_EQ(outcomes[0].number, "903150001");
    EXPECT_TRUE(outcomes[1].number.isEmpty());
    EXPECT_EQ(outcomes[1].message, "借貸不平");
    EXPECT_EQ(outcomes[2].number, "903160001");
    EXPECT_EQ(rowCount("AcNOTH"), 2);
    EXPECT_EQ(entries("D", "903150001").size(), 3);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->Dmoney, 50);
}

TEST(VoucherCsv, MalformedFilesAreRefusedWhole) {
    struct Case {
        QByteArray content;
        const char* detailPart;
    } cases[] = {
        {"key,kind,date,dc,num_1,num_2,deptno,memo,amount,prjno\n", "no column account"},
        {kHeader + "K1,T,20090315,,借,1112,000,,\"open,1,\n", "not closed"},
        {kHeader + "K1,X,20090315,,借,1112,000,,m,1,\n", "row 2: kind"},
        {kHeader + "K1,T,20090315,,借,1112,000,,m,1\n", "row 2 has 10 fields"},
        {kHeader + "K1,T,20090315,,借,1112,000,,m,1.23456,\n", "row 2: amount"},
        {kHeader + "K1,T,20090315,,借,1112,000,,m,,\n", "row 2: the amount is empty"},
        {"key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno,Amount\n",
         "column amount twice"},
        {kHeader + "K1,T,20090315,,借,1112,000,,m,1,\nK1,C,20090315,,貸,1111,000,,m,1,\n",
         "row 3: kind, date or account differ from row 2"},
        {kHeader + "K1,T,20090315,,借,1112,000,,m,1,\nK1,T,20090316,,貸,1111,000,,m,1,\n",
         "row 3: kind, date or account differ"},
        {kHeader + "K1,D,20090315,,,4111,000,,m,1,\nK1,D,20090315,1112/000,,4111,000,,m,1,\n",
         "row 3: kind, date or account differ"},
        {kHeader + "K1,T,20090315,,借,1112,000,,\xb3\xc6\xb5\xf9,1,\n", "not UTF-8 (line 2)"},
    };
    for (const Case& c : cases) {
        auto read = readVoucherCsv(c.content);
        ASSERT_FALSE(read) << c.detailPart;
        EXPECT_TRUE(read.error().detail.contains(QLatin1String(c.detailPart)))
            << read.error().detail.toStdString();
    }
}

TEST_F(VoucherImportTest, AnEngineRefusalIsShownWithTheKeyAndRow) {
    const QByteArray csv = kHeader + "K1,T,20090315,,借,1112,000,,ok,1,\n"
                                     "K1,T,20090315,,貸,1111,000,,ok,1,\n"
                                     "K2,T,20090315,,借,1112,000,,\xf0\x9f\x98\x80,1,\n"
                                     "K2,T,20090315,,貸,1111,000,,x,1,\n";
    auto vouchers = readVoucherCsv(csv);
    ASSERT_TRUE(vouchers) << vouchers.error().detail.toStdString();
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    m_prompter.allowAnyMessages();
    const auto outcomes = importVouchers(importing, keyed, *vouchers);
    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_TRUE(outcomes[1].number.isEmpty());
    const QStringList shown = m_prompter.transcript().filter(QStringLiteral("K2: row 4: "));
    ASSERT_EQ(shown.size(), 1) << m_prompter.transcript().join(u'\n').toStdString();
    EXPECT_EQ(rowCount("AcNOTH"), 1);
}

namespace {

// A file as the import reads it: from the start of a seekable device.
struct CsvFile {
    explicit CsvFile(QByteArray content) : bytes(std::move(content)), device(&bytes) {
        device.open(QIODevice::ReadOnly);
    }
    QByteArray bytes;
    QBuffer device;
};

QByteArray transfer(const char* key, const char* memo = "m", const char* credit = "5") {
    return QByteArray(key) + ",T,20090315,,借,1112,000,,\"" + memo + "\",5,\n" + key +
           ",T,20090315,,貸,1111,000,,x," + credit + ",\n";
}

} // namespace

TEST_F(VoucherImportTest, AFaultLateInTheFileEntersNothing) {
    CsvFile file(kHeader + transfer("K1") + transfer("K2") + transfer("K3") +
                 "K4,X,20090315,,借,1112,000,,m,5,\n");
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    const int before = rowCount("AcNOTH");
    for (bool atomic : {false, true}) {
        ASSERT_TRUE(file.device.seek(0));
        auto done = importVoucherFile(importing, keyed, file.device, atomic);
        ASSERT_FALSE(done);
        EXPECT_TRUE(done.error().detail.contains(QStringLiteral("row 8: kind")))
            << done.error().detail.toStdString();
        EXPECT_EQ(rowCount("AcNOTH"), before);
    }
}

TEST_F(VoucherImportTest, AtomicKeepsTheWholeFileOrNothingEachVoucherAloneKeepsTheGoodOnes) {
    const char* kTooWide = "0123456789012345678901234567890123456789+"; // memo: 40 bytes
    const QByteArray refusedInTheMiddle =
        kHeader + transfer("K1") + transfer("K2", "m", "4") + transfer("K3");
    const struct {
        bool atomic;
        QByteArray content;
        int saved, refused, stored;
        bool rolledBack;
    } cases[] = {
        {true, kHeader + transfer("K1") + transfer("K2") + transfer("K3"), 3, 0, 3, false},
        {true, refusedInTheMiddle, 0, 1, 0, true},
        {false, refusedInTheMiddle, 2, 1, 2, false},
        // the engine refuses a line after the header was written: that voucher alone is undone
        {false, kHeader + transfer("K1") + transfer("K2", kTooWide) + transfer("K3"), 2, 1, 2,
         false},
    };
    m_prompter.allowAnyMessages();
    for (const auto& c : cases) {
        ASSERT_TRUE(company().exec(QStringLiteral("DELETE FROM AcNOTH")));
        ASSERT_TRUE(company().exec(QStringLiteral("DELETE FROM AcNOTD")));
        ASSERT_TRUE(company().exec(QStringLiteral("DELETE FROM AcACC")));
        KeyedPrompter keyed(m_prompter);
        VoucherService importing(company(), m_session, keyed);
        CsvFile file(c.content);
        auto done = importVoucherFile(importing, keyed, file.device, c.atomic);
        ASSERT_TRUE(done) << done.error().detail.toStdString();
        EXPECT_EQ(done->saved, c.saved);
        EXPECT_EQ(done->refused, c.refused);
        EXPECT_EQ(done->rolledBack, c.rolledBack);
        EXPECT_EQ(rowCount("AcNOTH"), c.stored);
        EXPECT_EQ(rowCount("AcNOTD"), 2 * c.stored);
        EXPECT_EQ(rowCount("AcACC"), 2 * c.stored);
    }
    // The company takes ordinary saves again after a rolled-back import.
    EXPECT_FALSE(
        add(VoucherKind::Transfer, "20090316", {"借|1112|000||x|1", "貸|1111|000||y|1"}).isEmpty());
}

TEST_F(VoucherImportTest, AMemoSpanningLinesWithQuotesAndCommasArrivesAsWritten) {
    CsvFile file(kHeader + transfer("K1", "甲\"\"乙\"\", 丙\r\n丁") + transfer("K2"));
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    QStringList numbers;
    auto done = importVoucherFile(importing, keyed, file.device, false,
                                  [&](const ImportOutcome& o) { numbers << o.number; });
    ASSERT_TRUE(done) << done.error().detail.toStdString();
    ASSERT_EQ(numbers.size(), 2);
    auto memo = company().exec(QStringLiteral("SELECT memo FROM AcNOTD WHERE noteno = :no AND "
                                              "noteseq = '0001'"),
                               {{QStringLiteral("no"), numbers[0]}});
    ASSERT_TRUE(memo && memo->next());
    EXPECT_EQ(memo->value(0).toString(), QStringLiteral("甲\"乙\", 丙\r\n丁"));
}
