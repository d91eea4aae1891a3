// signin_test.cpp: company selection and sign-in against a real temporary installation.

#include "shell/signin.h"

#include <gtest/gtest.h>

#include "db/catalogue.h"
#include "db/companyregistry.h"
#include "db/companystore.h"
#include "db/engineconfig.h"
#include "db/passwordhash.h"
#include "db/schema.h"
#include "db/serveraddress.h"
#include "shell/companylock.h"
#include "shell/dataservices.h"
#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testengine.h"

using namespace shell;
using testing_support::CompanyFixture;
using testing_support::ScriptedPrompter;

namespace {

// Wraps UTF-8 literals, because the messages compared here are not Latin-1.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// signIn is declared after session and prompter, so both exist before signIn is built over them.
// Reordering the members would hand it references to objects not yet constructed.
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        session.clock.fix(QDate(2009, 3, 15));
    }

    // The sign-in with the registry read and panel 1 selected.
    SignIn& chosen() {
        // These use EXPECT rather than ASSERT, because an ASSERT cannot return from a function
        // that returns a reference.
        EXPECT_TRUE(signIn.loadCompanies());
        EXPECT_TRUE(signIn.select(1));
        return signIn;
    }

    // Stores the password only as db::hashPassword output, the same way sign-in compares it.
    void addUser(const QString& sys, const QString& id, const QString& password,
                 const QString& name) {
        auto added = fx.company().insert(QStringLiteral("User"),
                                         {{QStringLiteral("Sys"), sys},
                                          {QStringLiteral("ID"), id},
                                          {QStringLiteral("PsWd"), db::hashPassword(password)},
                                          {QStringLiteral("Name"), name}});
        ASSERT_TRUE(added) << added.error().detail.toStdString();
    }

    // Registers a company in the system database under the given ID and directory, for the
    // registry to list.
    void addCompany(const QString& id, const QString& directory) {
        auto system = db::Database::openSystem(fx.systemDir());
        ASSERT_TRUE(system);
        db::CompanyRecord r;
        r.ID = id;
        r.Name = QStringLiteral("Company ") + id;
        r.Directory = directory;
        ASSERT_TRUE(db::CompanyStore(*system).add(r));
    }

    CompanyFixture fx;
    SessionContext session;
    ScriptedPrompter prompter;
    SignIn signIn{session, prompter};
};

TEST_F(SignInTest, DemoUserSignsInAndSetsTheSession) {
    prompter.expectMessage(S("歡迎 系統管理員\r您已成功登入使用 示範公司"));
    // result() is 1 on a successful sign-in; the other tests show 2 when the dialog ends without
    // one.
    EXPECT_EQ(chosen().signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::SignedIn);
    EXPECT_EQ(signIn.result(), 1);
    EXPECT_EQ(session.CurrentCompanyId, fx.companyId());
    EXPECT_EQ(session.CurrentCompanyName, S("示範公司"));
    EXPECT_EQ(session.CurrentCompanyDir, fx.companyDir());
    EXPECT_EQ(session.CurrentUserId, QStringLiteral("TAVRO"));
    EXPECT_EQ(session.CurrentUserName, S("系統管理員"));
    EXPECT_EQ(mainWindowCaption(session), S("Ledgora 會計總帳系統 - [示範公司] [系統管理員]"));
    // The session's working date comes from the pinned clock once the services are taken.
    auto services = signIn.takeServices();
    ASSERT_TRUE(services);
    EXPECT_EQ(session.WorkDateText, QStringLiteral("20090315"));
}

TEST_F(SignInTest, UserIdIgnoresCaseAndBlanksPasswordIsExact) {
    addUser(QStringLiteral("2"), QStringLiteral("CLERK"), QStringLiteral("Secret7"), S("會計"));
    prompter.expectMessage(signInFailedMessage());
    prompter.expectMessage(welcomeMessage(S("會計"), S("示範公司")));
    SignIn& s = chosen();
    // The user ID ignores case and surrounding blanks, and " Secret7  " is accepted, so the
    // password is trimmed too. Its case must match, so "secret7" fails, and that failure is the
    // first expected message.
    EXPECT_EQ(s.signIn(QStringLiteral("clerk"), QStringLiteral("secret7")), SignInStep::Stay);
    EXPECT_EQ(s.signIn(QStringLiteral("  cLeRk "), QStringLiteral(" Secret7  ")),
              SignInStep::SignedIn);
    EXPECT_EQ(session.CurrentUserId, QStringLiteral("CLERK"));
    EXPECT_EQ(session.CurrentUserName, S("會計"));
}

// Failures count across different user IDs. The second SignIn ends on its third failure with
// result 2. The transcript holds 2 + 3 = 5 failure messages.
TEST_F(SignInTest, ThirdFailureEndsTwoFailuresThenRightSignsIn) {
    prompter.allowAnyMessages();
    SignIn& s = chosen();
    EXPECT_EQ(s.signIn(fx.demoUserId(), QStringLiteral("wrong")), SignInStep::Stay);
    EXPECT_EQ(s.signIn(QStringLiteral("NOBODY"), fx.demoPassword()), SignInStep::Stay);
    EXPECT_EQ(s.failures(), 2);
    EXPECT_EQ(s.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::SignedIn);

    SignIn other(session, prompter);
    ASSERT_TRUE(other.loadCompanies());
    ASSERT_TRUE(other.select(1));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(other.signIn(fx.demoUserId(), QStringLiteral("x")), SignInStep::Stay);
    EXPECT_EQ(other.signIn(fx.demoUserId(), QStringLiteral("x")), SignInStep::Ended);
    EXPECT_EQ(other.result(), 2);
    EXPECT_EQ(other.failures(), 3);
    EXPECT_EQ(prompter.transcript().count(signInFailedMessage()), 5);
}

// Signing in with no company selected, or with a blank user ID, is refused before any look-up, so
// failures stays 0 and no user is set.
TEST_F(SignInTest, RefusalsBeforeTheLookUpDoNotCount) {
    prompter.expectMessage(noCompanyMessage());
    prompter.expectMessage(noUserMessage());
    ASSERT_TRUE(signIn.loadCompanies());
    EXPECT_EQ(signIn.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::Stay);
    ASSERT_TRUE(signIn.select(1));
    EXPECT_EQ(signIn.signIn(QStringLiteral("   "), fx.demoPassword()), SignInStep::FocusUser);
    EXPECT_EQ(signIn.failures(), 0);
    EXPECT_TRUE(session.CurrentUserId.isEmpty());
}

TEST_F(SignInTest, TypedPasswordLongerThanTenNeverMatches) {
    // A hash of an eleven-character password cannot come from the password windows; even
    // typed exactly it is refused, as the box holds ten characters.
    addUser(QStringLiteral("2"), QStringLiteral("LONG"), QStringLiteral("12345678901"), S("長"));
    prompter.expectMessage(signInFailedMessage());
    EXPECT_EQ(chosen().signIn(QStringLiteral("LONG"), QStringLiteral("12345678901")),
              SignInStep::Stay);
}

// Adding a column makes the stored User table differ from the expected layout. Sign-in then shows
// the version notice, ends with result 2 and sets no company.
TEST_F(SignInTest, OlderUserLayoutShowsTheVersionNoticeAndEnds) {
    db::TableDef wider = *db::findTable(QStringLiteral("User"));
    wider.fields << db::FieldDef{QStringLiteral("Extra"), db::FieldType::Text, 4, false};
    ASSERT_TRUE(db::ensureTables(fx.company(), {&wider}));
    prompter.expectMessage(versionNotice());
    EXPECT_EQ(chosen().signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::Ended);
    EXPECT_EQ(signIn.result(), 2);
    EXPECT_TRUE(session.CurrentCompanyId.isEmpty());
}

// Companies are listed by ID, so the fixture's ID falls between AA000 and ZZ999. Only panels 1 up
// to the count can be selected. selectCompany ignores case, so "zz999" picks panel 3.
TEST_F(SignInTest, RegisteredCompaniesAreOfferedInIdOrderOnTheFirstPanels) {
    addCompany(QStringLiteral("AA000"), QStringLiteral("\\DB\\Comp1"));
    addCompany(QStringLiteral("ZZ999"), QStringLiteral("\\DB\\Comp1"));
    ASSERT_TRUE(signIn.loadCompanies());
    QStringList ids;
    for (const CompanyChoice& c : signIn.companies())
        ids << c.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("AA000"), fx.companyId(), QStringLiteral("ZZ999")}));
    for (int panel : {1, 2, 3})
        EXPECT_TRUE(signIn.isPanelEnabled(panel)) << panel;
    for (int panel : {0, 4, 10, 11})
        EXPECT_FALSE(signIn.select(panel)) << panel;
    EXPECT_TRUE(signIn.selectCompany(QStringLiteral("zz999")));
    EXPECT_EQ(signIn.selection(), 3);
}

// Twelve entries, C00 to C11, are registered; offering stops after kCompanyPanels of them in
// registry order, ending at C09.
TEST_F(SignInTest, NoMoreThanTenCompaniesAreOffered) {
    db::Registry registry;
    for (int i = 0; i < kCompanyPanels + 2; ++i) {
        db::RegisteredCompany c;
        c.record.ID = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        c.directory = QStringLiteral("/d");
        registry.companies << c;
    }
    const auto offered = offeredCompanies(registry);
    ASSERT_EQ(offered.size(), kCompanyPanels);
    EXPECT_EQ(offered.back().id, QStringLiteral("C09"));
}

// A company without a directory is not offered. setCompanies takes the registry directly, leaving
// nothing to select, so sign-in asks for a company.
TEST_F(SignInTest, BlankDirectoryOffersNoneAndSignInAsksForACompany) {
    db::Registry registry;
    db::RegisteredCompany blank;
    blank.record.ID = QStringLiteral("AC001");
    blank.record.Name = QStringLiteral("Blank");
    registry.companies << blank;
    EXPECT_TRUE(offeredCompanies(registry).isEmpty());
    signIn.setCompanies(registry);
    EXPECT_FALSE(signIn.select(1));
    prompter.expectMessage(noCompanyMessage());
    EXPECT_EQ(signIn.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::Stay);
}

// A system alias ending in a separator must still resolve to the same company directory the
// fixture uses.
TEST_F(SignInTest, SystemDirectoryWithTrailingSeparatorResolvesTheCompany) {
    auto config = db::EngineConfig::load();
    ASSERT_TRUE(config);
    config->setAlias(QString::fromUtf16(db::kAliasSystem), fx.systemDir() + u'/');
    ASSERT_TRUE(config->save());
    prompter.allowAnyMessages();
    EXPECT_EQ(chosen().companies()[0].directory, fx.companyDir());
    EXPECT_EQ(signIn.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::SignedIn);
}

// A blank system alias ends the listing with result 2. A missing alias fails with a message that
// starts with a fixed line followed by \r.
TEST_F(SignInTest, ListingFailuresEndWithTheirMessages) {
    auto config = db::EngineConfig::load();
    ASSERT_TRUE(config);
    config->setAlias(QString::fromUtf16(db::kAliasSystem), QStringLiteral("  "));
    ASSERT_TRUE(config->save());
    prompter.expectMessage(S("取得資料所在路徑失敗!"));
    EXPECT_FALSE(signIn.loadCompanies());
    EXPECT_EQ(signIn.result(), 2);

    ASSERT_TRUE(config->deleteAlias(QString::fromUtf16(db::kAliasSystem)));
    ASSERT_TRUE(config->save());
    prompter.allowAnyMessages();
    EXPECT_FALSE(signIn.loadCompanies());
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_TRUE(prompter.messages().back().text.startsWith(S("指定作業公司時發生錯誤!\r")));
}

// The company lock keeps a sign-in and a restore apart, on a directory and on a server alike.
TEST_F(SignInTest, SignInAndRestoreExcludeEachOther) {
    prompter.allowAnyMessages();
    {
        // While an exclusive lock is held, sign-in ends with the restoring text and hands out no
        // services.
        auto restoring = CompanyLock::exclusive(fx.companyDir());
        ASSERT_TRUE(restoring) << restoring.error().detail.toStdString();
        EXPECT_EQ(chosen().signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::Ended);
        EXPECT_EQ(prompter.messages().back().text, companyRestoringText());
        EXPECT_FALSE(signIn.takeServices());
    }
    SignIn second(session, prompter);
    ASSERT_TRUE(second.loadCompanies());
    ASSERT_TRUE(second.select(1));
    ASSERT_EQ(second.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::SignedIn);
    auto services = second.takeServices();
    // The services taken after a sign-in hold the company lock, so an exclusive lock is refused
    // with the in-use text until they are released.
    const auto restore = CompanyLock::exclusive(fx.companyDir());
    ASSERT_FALSE(restore);
    EXPECT_EQ(restore.error().detail, companyInUseText());
    services.reset(); // signing out lets the restore in
    EXPECT_TRUE(CompanyLock::exclusive(fx.companyDir()));
}

// While it lives, the server password comes from the prompt alone (PGPASSWORD unset).
class PromptedServerPassword {
public:
    // Saves PGPASSWORD and unsets it, so the server must ask for the password. The destructor
    // restores the value and clears the password source for later tests.
    PromptedServerPassword() : m_password(qgetenv("PGPASSWORD")) { qunsetenv("PGPASSWORD"); }
    ~PromptedServerPassword() {
        qputenv("PGPASSWORD", m_password);
        db::setServerPasswordSource({});
    }
    QString password() const { return QString::fromUtf8(m_password); }

private:
    QByteArray m_password;
};

// A server that wants a password neither PGPASSWORD nor ~/.pgpass gives: the sign-in asks
// for it; a wrong or withheld one leaves the sign-in open without counting as a failure, and
// the right one serves the rest of the run without asking again.
TEST_F(SignInTest, ServerPasswordIsAskedUntilRightAndThenKept) {
    if (!testing_support::onServer())
        GTEST_SKIP() << "a company directory has no server password";
    if (qEnvironmentVariableIsEmpty("PGPASSWORD"))
        GTEST_SKIP() << "the test server's password is not in PGPASSWORD";
    PromptedServerPassword prompted;
    // The first answer is wrong, the second is withheld and the third is right; each costs one
    // sign-in attempt.
    QList<std::optional<QString>> answers = {QStringLiteral("wrong"), std::nullopt,
                                             prompted.password()};
    QStringList asked;
    // Records the server text each time a password is requested, and hands out the scripted
    // answers in order.
    db::setServerPasswordSource([&](const db::ServerAddress& server) -> std::optional<QString> {
        asked << server.text();
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    });
    prompter.allowAnyMessages();
    SignIn& s = chosen();
    EXPECT_EQ(s.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::Stay);
    EXPECT_EQ(s.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::Stay);
    EXPECT_EQ(s.failures(), 0);
    EXPECT_EQ(s.signIn(fx.demoUserId(), fx.demoPassword()), SignInStep::SignedIn);
    // The source was asked exactly three times, each time for the company's server. After a fresh
    // open the count is still 3, so the right password is kept for the rest of the run.
    EXPECT_EQ(asked, QStringList(3, fx.companyDir()));
    EXPECT_TRUE(s.takeServices());
    EXPECT_TRUE(db::Database::openCompany(fx.companyDir()));
    EXPECT_EQ(asked.size(), 3);
}

TEST(SignInTexts, PanelCaptionsAndAltDigits) {
    // The caption is "&" + the panel number + "." + the name, padded here with 33 blanks.
    EXPECT_EQ(companyPanelCaption(1, QStringLiteral("ABC")),
              QStringLiteral("&1.ABC") + QString(33, u' '));
    // Digits 1 to 9 map to panels 1 to 9, 0 maps to panel 10, and any other character gives 0.
    EXPECT_EQ(panelOfDigit(u'1'), 1);
    EXPECT_EQ(panelOfDigit(u'9'), 9);
    EXPECT_EQ(panelOfDigit(u'0'), 10);
    EXPECT_EQ(panelOfDigit(u'a'), 0);
    EXPECT_EQ(selectionCaption(), S("Ledgora 會計總帳系統 指定作業公司 (可用 ALT 加數字指定)"));
}

} // namespace
