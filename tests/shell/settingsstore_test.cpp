// settingsstore_test.cpp: AcParam/AcShare <-> CompanySettings on a fresh company database.

#include <gtest/gtest.h>

#include <optional>

#include <QTemporaryDir>

#include "db/database.h"
#include "db/schema.h"
#include "shell/settingsstore.h"

using core::ErrorCode;
using shell::CompanySettings;

namespace {

// Each test gets a brand-new company database with the schema created. m_db is filled only after
// the open succeeds, so a failed open stops the test before any use.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        auto opened = db::Database::openCompany(m_dir.path(), db::OpenMode::Create);
        ASSERT_TRUE(opened);
        m_db.emplace(std::move(opened).value());
        ASSERT_TRUE(db::ensureSchema(*m_db));
    }

    // Fills a spread of field types, including a fractional Tax and non-ASCII text, so the round
    // trip checks conversion for each kind.
    static CompanySettings sample() {
        CompanySettings s;
        s.CloseY = QStringLiteral("2009");
        s.CloseM = QStringLiteral("03");
        s.NowY = QStringLiteral("2009");
        s.StartM = QStringLiteral("07");
        s.Year = 2;
        s.Tcode = 1;
        s.Dcode = 4;
        s.Ccode = 5;
        s.Dnum1 = QStringLiteral("1101");
        s.Dnum2 = QStringLiteral("000");
        s.Ctype = QStringLiteral("CAB");
        s.BE = QStringLiteral("3351");
        s.BEnum2 = QStringLiteral("001");
        s.send = QStringLiteral("1");
        s.star = QStringLiteral("20090101");
        s.Fyear = true;
        s.Fdate = 4;
        s.Dollar = QStringLiteral("NT");
        s.Tax = 5.5;
        s.NGBill = QStringLiteral("台灣銀行");
        return s;
    }

    QTemporaryDir m_dir;
    std::optional<db::Database> m_db;
};

} // namespace

// The first write carries a stamp of date, user and time; the second write has none. Afterwards
// each table still has exactly one row and Cuser is still ADMIN, so a write replaces the record
// rather than adding one.
TEST_F(SettingsStoreTest, WrittenSettingsReadBackUnchangedAndOneRecordEach) {
    const CompanySettings s = sample();
    ASSERT_TRUE(shell::writeCompanySettings(*m_db, s,
                                            shell::SettingsStamp{QStringLiteral("20090315"),
                                                                 QStringLiteral("ADMIN"),
                                                                 QStringLiteral("10:11:12")}));
    CompanySettings changed = s;
    changed.CloseM = QStringLiteral("04");
    changed.Fdate = 1;
    changed.Fyear = false;
    ASSERT_TRUE(shell::writeCompanySettings(*m_db, changed));

    auto read = shell::readCompanySettings(*m_db);
    ASSERT_TRUE(read) << read.error().detail.toStdString();
    EXPECT_EQ(read->CloseY, QStringLiteral("2009"));
    EXPECT_EQ(read->CloseM, QStringLiteral("04"));
    EXPECT_EQ(read->StartM, QStringLiteral("07"));
    EXPECT_EQ(read->Year, 2);
    EXPECT_EQ(read->Dcode, 4);
    EXPECT_EQ(read->Ctype, QStringLiteral("CAB"));
    EXPECT_EQ(read->BEnum2, QStringLiteral("001"));
    EXPECT_EQ(read->star, QStringLiteral("20090101"));
    EXPECT_EQ(read->Fdate, 1);
    EXPECT_FALSE(read->Fyear);
    EXPECT_DOUBLE_EQ(read->Tax, 5.5);
    EXPECT_EQ(read->NGBill, QStringLiteral("台灣銀行"));

    for (const char* table : {"AcParam", "AcShare"}) {
        auto q =
            m_db->exec(QStringLiteral("SELECT count(*), max(Cuser) FROM ") + QLatin1String(table));
        ASSERT_TRUE(q && q->next());
        EXPECT_EQ(q->value(0).toInt(), 1) << table;
        EXPECT_EQ(q->value(1).toString(), QStringLiteral("ADMIN")) << table;
    }
}

// With the schema present but nothing written, the read fails with NotFound, and the detail names
// AcParam.
TEST_F(SettingsStoreTest, MissingRecordIsNotFound) {
    auto read = shell::readCompanySettings(*m_db);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, ErrorCode::NotFound);
    EXPECT_TRUE(read.error().detail.contains(QStringLiteral("AcParam")));
}

// AcShare rejects the empty Dollar after AcParam has already taken the new NowY.
TEST_F(SettingsStoreTest, RefusedValueWritesNeitherRecord) {
    ASSERT_TRUE(shell::writeCompanySettings(*m_db, sample()));
    CompanySettings bad = sample();
    bad.NowY = QStringLiteral("2010");
    bad.Dollar.clear(); // required in AcShare, written after AcParam
    auto written = shell::writeCompanySettings(*m_db, bad);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ErrorCode::RequiredMissing);
    auto read = shell::readCompanySettings(*m_db);
    ASSERT_TRUE(read);
    // NowY is still 2009, so the AcParam change was undone along with the failed AcShare write.
    EXPECT_EQ(read->NowY, QStringLiteral("2009"));
}
