// dataservices_test.cpp: the shared data services over a temporary installation: what
// creation reads, stamped writes, the post-error messages, the delete question, closing and
// reopening around a restore, and the external link.

#include "shell/dataservices.h"

#include <gtest/gtest.h>

#include "db/database.h"
#include "db/engineconfig.h"
#include "shell/auditstamps.h"
#include "shell/externallink.h"
#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

using namespace shell;
using testing_support::CompanyFixture;
using testing_support::ScriptedPrompter;

namespace {

// Converts UTF-8 for the Chinese names and messages.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kDepart = QStringLiteral("Depart");
// Builds one Depart row with only its key and its name; the stamp columns are added by the
// services.
QVariantMap dept(const char* no, const char* name) {
    return {{QStringLiteral("Deptno"), QString::fromUtf8(no)},
            {QStringLiteral("DeptName"), QString::fromUtf8(name)}};
}

class DataServicesTest : public ::testing::Test {
protected:
    // The clock is fixed so creation stamps and WorkDateText are known (20090315). The session
    // must name the company, its directory and the user before create, which reads them. A failed
    // ASSERT here skips the test body, so each test may use services directly.
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        session.clock.fix(QDate(2009, 3, 15));
        session.CurrentCompanyId = fx.companyId();
        session.CurrentCompanyDir = fx.companyDir();
        session.CurrentUserId = fx.demoUserId();
        auto created = DataServices::create(session, prompter);
        ASSERT_TRUE(created) << created.error().detail.toStdString();
        services = std::move(*created);
    }

    // The one field of the department row, read back through the services' connection.
    QString deptField(const char* no, const char* field) {
        // The column name goes in as text because a bound parameter can stand only for a value;
        // the department number stays bound as :no.
        auto q = services->company().exec(QStringLiteral("SELECT %1 FROM Depart WHERE Deptno = :no")
                                              .arg(QString::fromLatin1(field)),
                                          {{QStringLiteral("no"), QString::fromUtf8(no)}});
        return q && q->next() ? q->value(0).toString() : QStringLiteral("<none>");
    }

    CompanyFixture fx;
    SessionContext session;
    ScriptedPrompter prompter;
    // Owned here after being moved out of create's result.
    std::unique_ptr<DataServices> services;
};

// Creation also fills the session: Fdate 1 yields the 000/00/00 edit mask, the fixed clock gives
// WorkDateText, and the amount format has no decimals. The Company table resolves to the system
// database.
TEST_F(DataServicesTest, CreationReadsTheSharedRecordsAndDerivedValues) {
    ASSERT_TRUE(services->companyRecord());
    EXPECT_EQ(services->companyRecord()->Name, S("示範公司"));
    ASSERT_TRUE(services->userRecord());
    EXPECT_EQ(services->userRecord()->Sys, QStringLiteral("1"));
    ASSERT_TRUE(services->rights());
    EXPECT_TRUE(services->rights()->PM);
    EXPECT_EQ(session.settings.NowY, QStringLiteral("2024")); // the fixture's install year
    EXPECT_EQ(session.settings.Fdate, 1);
    EXPECT_EQ(session.DateEditMask, QStringLiteral("000/00/00;_"));
    EXPECT_EQ(session.WorkDateText, QStringLiteral("20090315"));
    EXPECT_EQ(session.AmountFormat, QStringLiteral("#,##0"));
    EXPECT_EQ(services->work().scope(), db::TableScope::Work);
    EXPECT_EQ(services->system().scope(), db::TableScope::System);
    auto target = services->databaseOf(QStringLiteral("Company"));
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, &services->system());
}

// Only the directory differs from the working session, and its absence makes creation fail with
// NotFound.
TEST_F(DataServicesTest, MissingCompanyDirectoryFailsCreation) {
    SessionContext other = session;
    other.CurrentCompanyDir = fx.installation().path(QStringLiteral("DB/Nowhere"));
    auto created = DataServices::create(other, prompter);
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().code, core::ErrorCode::NotFound);
}

// An insert writes the session's user and work date as creator and leaves the change user empty.
// The update then writes Udate from the new work date and keeps Cdate.
TEST_F(DataServicesTest, WritesCarryCreationAndChangeStamps) {
    ASSERT_TRUE(services->insertRecord(kDepart, dept("100", "業務部")));
    EXPECT_EQ(deptField("100", "Cuser"), QStringLiteral("TAVRO"));
    EXPECT_EQ(deptField("100", "Cdate"), QStringLiteral("20090315"));
    EXPECT_EQ(deptField("100", "Uuser"), QString());

    session.WorkDate = QDate(2009, 4, 1);
    // The stamp reads the text form of the work date, so the text is refreshed after WorkDate
    // changes.
    session.refreshWorkDateText();
    ASSERT_TRUE(services->updateRecord(kDepart, {{QStringLiteral("DeptName"), S("行銷部")}},
                                       {{QStringLiteral("Deptno"), QStringLiteral("100")}}));
    EXPECT_EQ(deptField("100", "Udate"), QStringLiteral("20090401"));
    EXPECT_EQ(deptField("100", "Cdate"), QStringLiteral("20090315"));
}

// Keys matching Cdate or Cuser in any letter case are replaced under the canonical names, so the
// row ends with two entries, not four.
TEST(AuditStamps, AStampReplacesTheFieldInAnyLetterCase) {
    SessionContext s;
    s.CurrentUserId = QStringLiteral("TAVRO");
    s.WorkDateText = QStringLiteral("20090315");
    QVariantMap row{{QStringLiteral("cdate"), QStringLiteral("19990101")},
                    {QStringLiteral("CUSER"), QStringLiteral("OLD")}};
    stampNew(row, auditStampOf(s));
    EXPECT_EQ(row, (QVariantMap{{QStringLiteral("Cdate"), QStringLiteral("20090315")},
                                {QStringLiteral("Cuser"), QStringLiteral("TAVRO")}}));
}

// Department 000 already exists in the fixture's company, so the first insert breaks the key, and
// an empty Deptno brings the missing-field message. action is reset to KeepEditing before each
// call, so its change to CancelChanges can be seen.
TEST_F(DataServicesTest, KeyViolationAndMissingFieldWarnAndCancel) {
    prompter.expectMessage(S("資料重覆，請檢查後重新輸入"));
    prompter.expectMessage(S("欄位不允許空值，請檢查後重新輸入"));
    PostErrorAction action = PostErrorAction::KeepEditing;
    auto dup = services->insertRecord(kDepart, dept("000", "重複"), &action);
    ASSERT_FALSE(dup);
    EXPECT_EQ(dup.error().code, core::ErrorCode::KeyViolation);
    EXPECT_EQ(action, PostErrorAction::CancelChanges);
    action = PostErrorAction::KeepEditing;
    EXPECT_FALSE(services->insertRecord(kDepart, dept("", "無代號"), &action));
    EXPECT_EQ(action, PostErrorAction::CancelChanges);
}

// Sql and Busy errors leave editing as it is and show no message at all; any other code shows its
// detail text as it stands.
TEST(PostErrors, OtherEngineErrorsAreSilentOthersShowTheirText) {
    ScriptedPrompter prompter;
    EXPECT_EQ(HandlePostError(prompter, {core::ErrorCode::Sql, QStringLiteral("disk I/O")}),
              PostErrorAction::KeepEditing);
    EXPECT_EQ(HandlePostError(prompter, {core::ErrorCode::Busy, QStringLiteral("locked")}),
              PostErrorAction::KeepEditing);
    EXPECT_TRUE(prompter.transcript().isEmpty());
    prompter.expectMessage(QStringLiteral("Depart.DeptName is too wide"));
    EXPECT_EQ(HandlePostError(prompter, {core::ErrorCode::TooWide,
                                         QStringLiteral("Depart.DeptName is too wide")}),
              PostErrorAction::KeepEditing);
}

// No and Cancel both return Cancelled and keep the row; only Yes deletes it.
TEST_F(DataServicesTest, DeleteOnlyOnYes) {
    ASSERT_TRUE(services->insertRecord(kDepart, dept("200", "管理部")));
    const QVariantMap where{{QStringLiteral("Deptno"), QStringLiteral("200")}};
    for (Answer answer : {Answer::No, Answer::Cancel}) {
        prompter.expectQuestion(S("確定刪除此筆記錄?"), answer);
        auto kept = services->deleteRecord(kDepart, where);
        ASSERT_FALSE(kept);
        EXPECT_EQ(kept.error().code, core::ErrorCode::Cancelled);
        EXPECT_EQ(deptField("200", "DeptName"), S("管理部"));
    }
    prompter.expectQuestion(S("確定刪除此筆記錄?"), Answer::Yes);
    EXPECT_TRUE(services->deleteRecord(kDepart, where));
    EXPECT_EQ(deptField("200", "DeptName"), QStringLiteral("<none>"));
}

TEST_F(DataServicesTest, CloseAndReopenAroundARestore) {
    // The reference is taken before closing; after reopening, the same object answers queries
    // again.
    db::Database& company = services->company();
    ASSERT_TRUE(services->closeSharedTables());
    EXPECT_FALSE(services->sharedTablesOpen());
    EXPECT_FALSE(services->userRecord());
    EXPECT_FALSE(company.exec(QStringLiteral("SELECT 1 FROM Depart")));
    // The restore replaces the company's file meanwhile.
    {
        // A separate connection changes AcShare and closes at the end of this block, before the
        // reopen reads the table.
        auto other = db::Database::openCompany(fx.companyDir());
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->update(QStringLiteral("AcShare"),
                                  {{QStringLiteral("Fdate"), 4}, {QStringLiteral("Fyear"), true}},
                                  {}));
    }
    SharedTableHooks hooks = services->sharedTableHooks();
    ASSERT_TRUE(hooks.reopen());
    EXPECT_TRUE(services->sharedTablesOpen());
    EXPECT_TRUE(company.exec(QStringLiteral("SELECT 1 FROM Depart")));
    ASSERT_TRUE(services->userRecord());
    // Reopening rereads the settings, so Fdate 4 switches the edit mask to the four-digit-year
    // form.
    EXPECT_EQ(session.settings.Fdate, 4);
    EXPECT_EQ(session.DateEditMask, QStringLiteral("0000/00/00;_"));
}

TEST_F(DataServicesTest, ExternalLinkFollowsTheAliases) {
    // With no alias configured, the link succeeds with a null connection instead of failing.
    EXPECT_FALSE(services->external().isConfigured());
    auto none = services->external().connection();
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, nullptr);

    auto config = db::EngineConfig::load();
    ASSERT_TRUE(config);
    ASSERT_TRUE(config->addAlias(QStringLiteral("KORVASQLDAT"), fx.companyDir()));
    EXPECT_EQ(externalAlias(*config), QStringLiteral("KORVASQLDAT"));
    ASSERT_TRUE(config->addAlias(QStringLiteral("tavro"), fx.installation().path("missing")));
    EXPECT_EQ(externalAlias(*config), QStringLiteral("tavro"));
    // The aliases are saved before a link is built from the engine configuration.
    ASSERT_TRUE(config->save());

    ExternalLink link = ExternalLink::fromEngineConfig();
    EXPECT_TRUE(link.isConfigured());
    EXPECT_FALSE(link.connection()); // Tavro wins, and its directory is missing
    // A link named by its alias opens that alias's directory, here the company's, whichever alias
    // the configuration prefers.
    ExternalLink second(QStringLiteral("KORVASQLDAT"));
    auto opened = second.connection();
    ASSERT_TRUE(opened);
    ASSERT_NE(*opened, nullptr);
    EXPECT_TRUE((*opened)->exec(QStringLiteral("SELECT 1")));
}

} // namespace
