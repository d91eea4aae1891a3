// signin.cpp: the checks of company selection and sign-in.
// Invariants: those of signin.h, cited by number below.
// User records: userstore.cpp. Password hashes: db/passwordhash.h.

#include "shell/signin.h"

#include "db/companyregistry.h"
#include "db/database.h"
#include "db/engineconfig.h"
#include "db/passwordhash.h"
#include "shell/appinfo.h"
#include "shell/dataservices.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/userstore.h"

namespace shell {

namespace {

constexpr int kPanelNameWidth = 36;

// The fixed text, a carriage return, then the failing step's detail.
QString listingFailedMessage(const QString& detail) {
    return QStringLiteral("指定作業公司時發生錯誤!\r") + detail;
}

} // namespace

// --- Offered companies and texts ---

QList<CompanyChoice> offeredCompanies(const db::Registry& registry) {
    // Records with a blank directory are skipped before the count is checked, so they take no
    // panel, and the loop stops once ten are offered. Example: of twelve records with the second
    // one blank, records 1 and 3 to 11 fill panels 1 to 10. The ID is trimmed and the name is kept
    // as stored.
    QList<CompanyChoice> offered;
    for (const db::RegisteredCompany& c : registry.companies) { // (1) in ID order
        if (offered.size() == kCompanyPanels)
            break;
        if (!c.directory.trimmed().isEmpty())
            offered << CompanyChoice{c.record.ID.trimmed(), c.record.Name, c.directory};
    }
    return offered;
}

// panel % 10 makes panel 10 read "&0.", the digit that panelOfDigit maps back to 10. leftJustified
// pads the name to 36 characters but does not cut a longer one.
QString companyPanelCaption(int panel, const QString& companyName) {
    return QStringLiteral("&%1.").arg(panel % 10) +
           companyName.leftJustified(kPanelNameWidth, u' ');
}

int panelOfDigit(QChar digit) {
    if (digit < u'0' || digit > u'9')
        return 0;
    return digit == u'0' ? 10 : digit.digitValue();
}

QString selectionCaption() {
    return applicationTitle() + QStringLiteral(" 指定作業公司 (可用 ALT 加數字指定)");
}
QString signInFailedMessage() {
    return QStringLiteral("請選擇正確的作業公司, 並輸入正確的使用者代號及密碼");
}
QString noCompanyMessage() {
    return QStringLiteral("請先指定作業公司");
}
QString noUserMessage() {
    return QStringLiteral("請指定使用者代號");
}

QString versionNotice() {
    return QStringLiteral("此資料庫並非 %1 目前世代的資料格式，無法使用。\r"
                          "請與 %1 客戶服務中心的工程人員聯絡：support@ledgora.example")
        .arg(productName());
}

QString welcomeMessage(const QString& userName, const QString& companyName) {
    return QStringLiteral("歡迎 ") + userName + QStringLiteral("\r您已成功登入使用 ") +
           companyName.trimmed();
}

QString mainWindowCaption(const SessionContext& session) {
    return applicationTitle() + QStringLiteral(" - [") + session.CurrentCompanyName.trimmed() +
           QStringLiteral("] [") + session.CurrentUserName + u']';
}

// --- SignIn ---

SignIn::SignIn(SessionContext& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter) {}

// Defined here, where DataServices is a complete type, so m_services can be destroyed; the header
// only forward-declares that class.
SignIn::~SignIn() = default;

bool SignIn::loadCompanies() {
    // The list and the selection are cleared first, so a failed load leaves every panel disabled.
    m_companies.clear();
    m_selection = 0;
    auto config = db::EngineConfig::load();
    if (!config) {
        end(listingFailedMessage(config.error().detail));
        return false;
    }
    // An alias that exists with an empty directory is told apart from a missing alias,
    // which is an engine failure like any other.
    const auto alias = config->alias(QString::fromUtf16(db::kAliasSystem));
    if (alias && alias->path.trimmed().isEmpty()) {
        end(QStringLiteral("取得資料所在路徑失敗!"));
        return false;
    }
    auto registry = db::readRegistry(*config);
    if (!registry) {
        end(listingFailedMessage(registry.error().detail));
        return false;
    }
    setCompanies(*registry);
    return true;
}

void SignIn::setCompanies(const db::Registry& registry) {
    m_companies = offeredCompanies(registry);
    // The old selection is dropped because its panel number may now name another company.
    m_selection = 0;
}

bool SignIn::isPanelEnabled(int panel) const {
    // The check panel <= m_companies.size() keeps m_companies[panel - 1] in range for signIn.
    return panel >= 1 && panel <= kCompanyPanels && panel <= m_companies.size();
}

bool SignIn::select(int panel) {
    if (!isPanelEnabled(panel))
        return false;
    m_selection = panel;
    return true;
}

bool SignIn::selectCompany(const QString& id) {
    for (int i = 0; i < m_companies.size(); ++i)
        if (m_companies[i].id.compare(id.trimmed(), Qt::CaseInsensitive) == 0)
            return select(i + 1);
    return false;
}

SignInStep SignIn::fail() {
    m_prompter.warning(signInFailedMessage());
    // The count is incremented before the test and kMaxSignInFailures is 2, so failures 1 and 2
    // stay and the third gives 3 > 2 and ends. The warning is shown each time, including on the
    // failure that ends.
    if (++m_failures > kMaxSignInFailures) { // (3)
        m_result = 2;
        return SignInStep::Ended;
    }
    return SignInStep::Stay;
}

SignInStep SignIn::end(const QString& message) {
    m_prompter.warning(message);
    m_result = 2;
    return SignInStep::Ended;
}

SignInStep SignIn::signIn(const QString& userId, const QString& password) {
    // Checks run in this order: company, user ID, opening the database, user look-up, password,
    // field count. A missing company or ID and any engine or look-up error do not count as
    // failures.
    if (m_selection == 0) {
        m_prompter.warning(noCompanyMessage());
        return SignInStep::Stay;
    }
    const QString id = userId.trimmed();
    if (id.isEmpty()) {
        m_prompter.warning(noUserMessage());
        return SignInStep::FocusUser;
    }
    const CompanyChoice& company = m_companies[m_selection - 1];
    auto db = db::Database::openCompany(company.directory);
    if (!db) {
        m_prompter.error(db.error().detail);
        return SignInStep::Stay;
    }
    UserStore users(*db);
    auto user = users.findIgnoringCase(id);
    if (!user) {
        m_prompter.error(user.error().detail);
        return SignInStep::Stay;
    }
    const QString typed = password.trimmed(); // (2)
    // An unknown user (an empty optional), an over-long password such as 11 characters, and a
    // mismatch all take the same fail() path.
    if (!*user || typed.size() > kMaxPasswordLength || !db::verifyPassword(typed, (*user)->PsWd))
        return fail();
    // The field count is checked only after a correct password and before any session value is
    // set.
    if (users.fieldCount() != kUserFieldCount)
        return end(versionNotice()); // (4)

    // (5)
    m_session.CurrentCompanyId = company.id;
    m_session.CurrentCompanyName = company.name;
    m_session.CurrentCompanyDir = company.directory;
    m_session.CurrentUserId = (*user)->ID.trimmed();
    m_session.CurrentUserName = (*user)->Name.trimmed();
    // The welcome appears before the data services exist, so it can be followed by their error and
    // the end of the sign-in.
    if (m_welcome)
        m_prompter.information(welcomeMessage(m_session.CurrentUserName, company.name));
    auto services = DataServices::create(m_session, m_prompter);
    if (!services) {
        m_prompter.error(services.error().detail);
        // The company and user values set above are not cleared on this path.
        m_result = 2;
        return SignInStep::Ended;
    }
    m_services = std::move(*services);
    m_result = 1;
    return SignInStep::SignedIn;
}

// Moves the services out. A second call returns null, because the moved-from pointer is empty.
std::unique_ptr<DataServices> SignIn::takeServices() {
    return std::move(m_services);
}

} // namespace shell
