#pragma once
// signin.h: company selection and sign-in, apart from the window: what the company panels
// offer, the checks of the 確定 button and their messages, the failure count, the layout
// check, the process-wide values set on success and the data services created after it.
// The selection window (shell/ui/tfrmccomp.h) and ledgora-cli (cli/signin.h) both drive it.
//
// Invariants:
//   (1) The registry's records whose Directory is not blank are offered in ID order on
//       panels 1, 2, ...; the first ten of them, as there are ten panels.
//   (2) User IDs match without regard to letter case; the typed ID and password are trimmed;
//       the password is checked against the stored salted hash (db/passwordhash.h), exactly,
//       and a typed password longer than kMaxPasswordLength never matches. Neither the
//       password nor its hash is shown or kept.
//   (3) Unknown user and wrong password give the same message and count as one failure;
//       the third failure ends the sign-in (result 2).
//   (4) A matching user in a `User` table without exactly 11 fields ends the sign-in with
//       the version notice; no value of the session is set.
//   (5) On success, in this order: CurrentCompanyId/Name/Dir and CurrentUserId/Name (trimmed)
//       are set, the welcome message is shown (unless switched off), the data services are
//       created (shell/dataservices.h) and the result becomes 1. A failure to create them
//       shows its text and ends the sign-in.
// States: Choosing -signIn() ok-> SignedIn (result 1)
//         Choosing -third failure, version notice, services failed, cancel()-> Ended (2)
//         Choosing -other refusals-> Choosing
// Company registry and directory resolution: db/companyregistry.h.

#include <memory>

#include <QList>
#include <QString>

#include "core/result.h"

namespace db {
struct Registry;
}

namespace shell {

class DataServices;
class Prompter;
struct SessionContext;

inline constexpr int kCompanyPanels = 10;
inline constexpr int kMaxPasswordLength = 10; // as typed
inline constexpr int kMaxSignInFailures = 2;  // the next failure ends the sign-in

struct CompanyChoice {
    QString id;
    QString name;
    QString directory; // resolved
};

// The companies offered on panels 1, 2, ... (invariant 1).
QList<CompanyChoice> offeredCompanies(const db::Registry& registry);
// "&1." followed by the name left-aligned in 36 characters.
QString companyPanelCaption(int panel, const QString& companyName);
// The panel an Alt+digit selects: 1..9 for '1'..'9', 10 for '0'; 0 for anything else.
int panelOfDigit(QChar digit);

// Texts of the sign-in.
QString selectionCaption(); // title + " 指定作業公司 (可用 ALT 加數字指定)"
QString signInFailedMessage(); // "請選擇正確的作業公司, 並輸入正確的使用者代號及密碼"
QString noCompanyMessage(); // "請先指定作業公司"
QString noUserMessage();    // "請指定使用者代號"
QString versionNotice();    // the database is of an older data generation
QString welcomeMessage(const QString& userName, const QString& companyName);
// title + " - [" + company + "] [" + user + "]" of the signed-in session.
QString mainWindowCaption(const SessionContext& session);

enum class SignInStep {
    Stay,      // a refusal; the window stays
    FocusUser, // the user ID is missing; the window focuses the user box
    SignedIn,  // result 1: the data services exist
    Ended,     // result 2: the program ends
};

class SignIn {
public:
    SignIn(SessionContext& session, Prompter& prompter);
    ~SignIn();

    // Reads the registry through this process's engine configuration (the window's show
    // step). False, with its message shown and the result 2, when the program must end:
    // "取得資料所在路徑失敗!" for an empty system directory, "指定作業公司時發生錯誤!\r" + the
    // error's text for any other failure.
    bool loadCompanies();
    // The same from a registry already read.
    void setCompanies(const db::Registry& registry);

    const QList<CompanyChoice>& companies() const { return m_companies; }
    bool isPanelEnabled(int panel) const;
    // Selects an enabled panel (1..10); false (nothing changes) for a disabled one.
    bool select(int panel);
    int selection() const { return m_selection; } // 0: none
    // Selects the offered company of that ID (ignoring case); false when none matches.
    bool selectCompany(const QString& id);

    // The 確定 button.
    SignInStep signIn(const QString& userId, const QString& password);
    // The 離開 button.
    void cancel() { m_result = 2; }

    void setWelcome(bool show) { m_welcome = show; }
    int failures() const { return m_failures; }
    int result() const { return m_result; }
    // The data services created by a successful sign-in (once).
    std::unique_ptr<DataServices> takeServices();

private:
    SignInStep fail();
    SignInStep end(const QString& message);

    SessionContext& m_session;
    Prompter& m_prompter;
    QList<CompanyChoice> m_companies;
    int m_selection = 0;
    int m_failures = 0;
    int m_result = 2;
    bool m_welcome = true;
    std::unique_ptr<DataServices> m_services;
};

} // namespace shell
