// voucherimport_test.cpp: the voucher CSV and its import, a refused voucher among good ones.

#include "tests/vouchers/voucherfixture.h"

#include "vouchers/voucherimport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstring>

#include <QBuffer>

#include "db/database.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

// The voucher fixture unchanged; the import tests build their own service over a keyed prompter.
class VoucherImportTest : public VoucherFixture {};

// Eleven columns. Each later row must have as many fields, and rows count from 1 at this header.
const QByteArray kHeader = "key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno\n";

} // namespace

TEST_F(VoucherImportTest, RefusedVoucherIsReportedWithItsKeyAndSkipped) {
    // K1 has two lines, one with a quoted memo holding a comma. K2 debits 100 and credits 99.99,
    // so it is unbalanced. K3 ends its lines with CRLF and writes D and C for the side.
    const QByteArray csv = kHeader + "K1,D,20090315,,,4111,000,,\"貨款, 三月\",300,\n"
                                     "K1,D,20090315,,,7119,000,,雜項,200,\n"
                                     "K2,T,20090315,,借,1112,000,,零用,100,\n"
                                     "K2,T,20090315,,貸,1111,000,,付現,99.99,\n"
                                     "K3,T,20090316,,D,1112,000,,零用,50,\r\n"
                                     "K3,T,20090316,,C,1111,000,,付現,50,\r\n";
    // Consecutive rows with one key form one voucher: three vouchers from six rows.
    auto vouchers = readVoucherCsv(csv);
    ASSERT_TRUE(vouchers) << vouchers.error().detail.toStdString();
    ASSERT_EQ(vouchers->size(), 3);
    // The quotes are stripped and the comma inside them is kept.
    EXPECT_EQ((*vouchers)[0].draft.lines[0].memo, "貨款, 三月");
    // A voucher's row is its first line's row: header 1, K1 rows 2–3, K2 rows 4–5, K3 rows 6–7.
    EXPECT_EQ((*vouchers)[2].row, 6);

    // Messages shown through the keyed prompter arrive prefixed with the voucher's key, as in "K2:
    // 借貸不平".
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    m_prompter.expectMessage("K2: 借貸不平");
    const auto outcomes = importVouchers(importing, keyed, *vouchers);
    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_EQ(outcomes[0].number, "903150001");
    // The refused voucher gets no number; its outcome carries the message without the key.
    EXPECT_TRUE(outcomes[1].number.isEmpty());
    EXPECT_EQ(outcomes[1].message, "借貸不平");
    EXPECT_EQ(outcomes[2].number, "903160001");
    // Only K1 and K3 were saved.
    EXPECT_EQ(rowCount("AcNOTH"), 2);
    // K1's two CSV lines were stored as three `AcACC` rows.
    EXPECT_EQ(entries("D", "903150001").size(), 3);
    // March's debit on 1112/000 is K3's 50 only; K2's 100 was never posted.
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->Dmoney, 50);
}

// Each case is a file that must be refused as a whole. The error detail must contain the given
// part.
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
        {kHeader + "K1,T,20090315,,借,1112,000,,a" + QByteArray(1, '\0') + "b,1,\n",
         "row 2: column memo holds the control character U+0000"},
        {kHeader + "K1,T,20090315,,借,1112,000,,\"two\nlines\",1,\n", "U+000a"},
        {kHeader + "K1,T,20090315,,借,1112,000,,\x7f,1,\n", "U+007f"},
        {kHeader + "K1,T,20090315,,借,1112,000,,m" + QByteArray(70'000, 'x') + ",1,\n",
         "row 2: the line is longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        auto read = readVoucherCsv(c.content);
        ASSERT_FALSE(read) << c.detailPart;
        EXPECT_TRUE(read.error().detail.contains(QLatin1String(c.detailPart)))
            << read.error().detail.toStdString();
    }
}

// K2's first line, row 4, is read without fault, but the service refuses it. The message shown
// names both the key and that row.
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
    // Only K1 was saved; K2 left no header behind.
    EXPECT_EQ(rowCount("AcNOTH"), 1);
}

namespace {

// A file as the import reads it: from the start of a seekable device.
struct CsvFile {
    // `bytes` is declared before `device`, so the buffer is built over an already filled array.
    // The device is opened at once for reading from position 0.
    explicit CsvFile(QByteArray content) : bytes(std::move(content)), device(&bytes) {
        device.open(QIODevice::ReadOnly);
    }
    QByteArray bytes;
    QBuffer device;
};

// Two rows under one key: a debit of 5 on 1112/000 with the quoted memo, and a credit of `credit`
// on 1111/000. `transfer("K2", "m", "4")` is unbalanced at 5 against 4.
QByteArray transfer(const char* key, const char* memo = "m", const char* credit = "5") {
    return QByteArray(key) + ",T,20090315,,借,1112,000,,\"" + memo + "\",5,\n" + key +
           ",T,20090315,,貸,1111,000,,x," + credit + ",\n";
}

} // namespace

// Header row 1, K1–K3 on rows 2–7, and K4 on row 8 with kind X.
TEST_F(VoucherImportTest, AFaultLateInTheFileEntersNothing) {
    CsvFile file(kHeader + transfer("K1") + transfer("K2") + transfer("K3") +
                 "K4,X,20090315,,借,1112,000,,m,5,\n");
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    const int before = rowCount("AcNOTH");
    // Neither mode saves the three good vouchers before the fault at row 8.
    for (bool atomic : {false, true}) {
        // The first pass read the device to its end, so it is rewound for the second.
        ASSERT_TRUE(file.device.seek(0));
        auto done = importVoucherFile(importing, keyed, file.device, atomic);
        ASSERT_FALSE(done);
        EXPECT_TRUE(done.error().detail.contains(QStringLiteral("row 8: kind")))
            << done.error().detail.toStdString();
        EXPECT_EQ(rowCount("AcNOTH"), before);
    }
}

TEST_F(VoucherImportTest, AVoucherTheSystemWouldRefuseAnywhereEntersNothingInEitherMode) {
    // 41 bytes long, one past the 40-byte memo width named beside it.
    const char* kTooWide = "0123456789012345678901234567890123456789+"; // memo: 40 bytes
    const struct {
        QByteArray content;
        const char* fault;
    } cases[] = {
        {kHeader + transfer("K1") + transfer("K2", "m", "4") + transfer("K3"),
         "row 4: K2: 借貸不平"},
        {kHeader + transfer("K1") + transfer("K2", kTooWide) + transfer("K3"), "row 4: K2: "},
        {kHeader + transfer("K1") +
             "K2,T,20081231,,借,1112,000,,m,5,\n"
             "K2,T,20081231,,貸,1111,000,,m,5,\n",
         "row 4: K2: 輸入日期不得在結帳之前"},
    };
    for (const auto& c : cases) {
        for (bool atomic : {false, true}) {
            // A new keyed prompter and file for each pass, so nothing of the previous pass carries
            // over.
            KeyedPrompter keyed(
                m_prompter); // the check shows nothing: the prompter expects nothing
            VoucherService importing(company(), m_session, keyed);
            CsvFile file(c.content);
            auto done = importVoucherFile(importing, keyed, file.device, atomic);
            ASSERT_FALSE(done);
            EXPECT_TRUE(done.error().detail.contains(QString::fromUtf8(c.fault)))
                << done.error().detail.toStdString();
            // Not even K1, which comes before the fault, is saved: the whole file is checked
            // before any voucher is entered.
            EXPECT_EQ(rowCount("AcNOTH"), 0);
            EXPECT_EQ(rowCount("AcACC"), 0);
        }
    }
    // The same three good vouchers in atomic mode: three headers, two entries each.
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    CsvFile file(kHeader + transfer("K1") + transfer("K2") + transfer("K3"));
    auto done = importVoucherFile(importing, keyed, file.device, true);
    ASSERT_TRUE(done) << done.error().detail.toStdString();
    EXPECT_EQ(done->saved, 3);
    EXPECT_EQ(rowCount("AcNOTH"), 3);
    EXPECT_EQ(rowCount("AcACC"), 6);
}

TEST_F(VoucherImportTest, TheCheckListsEveryFaultOfTheFileWithItsRow) {
    // Rows: header 1, K1 2–3, K2 4, K3 5–6, K4 7, K5 8, K6 9–10. K1 and K6 are sound.
    CsvFile file(kHeader + transfer("K1") +                                       // rows 2-3
                 "K2,X,20090315,,借,1112,000,,m,5,\n" +                           // row 4
                 transfer("K3", "m", "4") +                                       // rows 5-6
                 "K4,T,20090315,,借,1112,000,,m,5\n" +                            // row 7
                 "K5,T,20090315,,借,1112,000,," + QByteArray(1, '\0') + ",5,\n" + // row 8
                 transfer("K6"));
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    // In non-atomic mode too, a file with faults enters nothing.
    auto done = importVoucherFile(importing, keyed, file.device, false);
    ASSERT_FALSE(done);
    const QString listed = done.error().detail;
    for (const char* fault : {"4 faults", "row 4: kind", "row 5: K3: 借貸不平", "row 7 has 10",
                              "row 8: column memo", "nothing was entered"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(fault))) << fault << "\n"
                                                               << listed.toStdString();
    EXPECT_EQ(rowCount("AcNOTH"), 0);
}

namespace {

// A file of one row whose memo is `size` bytes long, made as it is read (never held whole).
class HugeRowFile : public QIODevice {
public:
    // The memo region is never stored. Only the head and tail are held, and `m_size` adds the
    // memo's length between them.
    explicit HugeRowFile(qint64 size) {
        m_head = kHeader + "K1,T,20090315,,借,1112,000,,";
        m_tail = ",5,\n" + transfer("K2");
        m_size = m_head.size() + size + m_tail.size();
        open(QIODevice::ReadOnly);
    }
    // Sequential, so the reader can't seek back or ask for the size. `bytesAvailable` adds what
    // remains unread to whatever `QIODevice` has buffered.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_size - m_pos + QIODevice::bytesAvailable(); }

protected:
    // Each pass copies from the region that holds `m_pos`, up to that region's end or `max`. With
    // a head of H bytes, position H + 10 falls in the memo and is filled with 'x'.
    qint64 readData(char* data, qint64 max) override {
        const qint64 tailStart = m_size - m_tail.size();
        qint64 n = 0;
        while (n < max && m_pos < m_size) {
            qint64 run = 0;
            if (m_pos < m_head.size()) {
                run = std::min(max - n, qint64(m_head.size()) - m_pos);
                std::memcpy(data + n, m_head.constData() + m_pos, size_t(run));
            } else if (m_pos < tailStart) {
                run = std::min(max - n, tailStart - m_pos);
                std::memset(data + n, 'x', size_t(run));
            } else {
                run = std::min(max - n, m_size - m_pos);
                std::memcpy(data + n, m_tail.constData() + (m_pos - tailStart), size_t(run));
            }
            n += run;
            m_pos += run;
        }
        return n;
    }
    // Writing is refused.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_head, m_tail;
    qint64 m_size = 0, m_pos = 0;
};

// `ru_maxrss` is the process's peak resident size, in kilobytes on Linux.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// A 50 MiB memo on row 2, followed by K2 on rows 3–4.
TEST(VoucherCsv, AHugeLineIsRefusedWithoutBeingHeldAndTheRestIsStillRead) {
    const long before = peakKilobytes();
    HugeRowFile file(50LL * 1024 * 1024);
    VoucherCsvReader reader(file);
    auto first = reader.next();
    ASSERT_TRUE(first && *first);
    EXPECT_EQ((*first)->faults, QStringList{"row 2: the line is longer than 65536 bytes"});
    auto second = reader.next();
    ASSERT_TRUE(second && *second);
    EXPECT_EQ((*second)->key, "K2");
    EXPECT_EQ((*second)->row, 3);
    EXPECT_TRUE((*second)->faults.isEmpty());
    // The peak grows by less than 32 MiB, well under the 50 MiB line.
    EXPECT_LT(peakKilobytes() - before, 32 * 1024) << "the line was held";
}

TEST_F(VoucherImportTest, AMemoWithQuotesAndCommasArrivesAsWritten) {
    // Inside quotes, each doubled quote reads as one, so the memo arrives as 甲"乙", 丙<tab>丁. The
    // tab is kept.
    CsvFile file(kHeader + transfer("K1", "甲\"\"乙\"\", 丙\t丁") + transfer("K2"));
    KeyedPrompter keyed(m_prompter);
    VoucherService importing(company(), m_session, keyed);
    QStringList numbers;
    // The callback sees one outcome per saved voucher, in file order.
    auto done = importVoucherFile(importing, keyed, file.device, false,
                                  [&](const ImportOutcome& o) { numbers << o.number; });
    ASSERT_TRUE(done) << done.error().detail.toStdString();
    ASSERT_EQ(numbers.size(), 2);
    // `noteseq` '0001' is the first line stored for K1 in `AcNOTD`.
    auto memo = company().exec(QStringLiteral("SELECT memo FROM AcNOTD WHERE noteno = :no AND "
                                              "noteseq = '0001'"),
                               {{QStringLiteral("no"), numbers[0]}});
    ASSERT_TRUE(memo && memo->next());
    EXPECT_EQ(memo->value(0).toString(), QStringLiteral("甲\"乙\", 丙\t丁"));
}
