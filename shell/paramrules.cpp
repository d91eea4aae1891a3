// paramrules.cpp: the checks and the post of the shared AcParam record.
// Invariants: those of paramrules.h; (1) a controlling account is refused only as the default
// cash account: the profit accounts may be any account of the chart.

#include "shell/paramrules.h"

#include "shell/commonroutines.h"
#include "shell/paramrulesstore.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"

namespace shell {

namespace {

// With `detail` set, this sub-account code marks a controlling account.
const QString kGeneralLedgerSub = QStringLiteral("000");

// The codes are references into the settings passed to CheckParamAccounts, so a check is valid
// only while those settings live.
struct AccountCheck {
    const QString& num_1;
    const QString& num_2;
    ParamRuleField field;
    const char* missing;
    const char* controlling; // nullptr: any account will do (1)
};

} // namespace

core::Result<std::optional<ParamRuleFailure>> CheckParamAccounts(db::Database& company,
                                                                 const CompanySettings& s) {
    // The array order is the order of checks, and the loop returns on the first failure: a missing
    // BE account is reported even when Dnum1 is also wrong.
    const AccountCheck checks[] = {
        {s.BE, s.BEnum2, ParamRuleField::BE, "本期損益科目不存在", nullptr},
        {s.LBE, s.LBEnum2, ParamRuleField::LBE, "前期損益科目不存在", nullptr},
        {s.Dnum1, s.Dnum2, ParamRuleField::Dnum1, "現金收入傳票預設科目不存在",
         "現金收入傳票預設科目不得為統制帳戶"},
        {s.Cnum1, s.Cnum2, ParamRuleField::Cnum1, "現金支出傳票預設科目不存在",
         "現金支出傳票預設科目不得為統制帳戶"},
    };
    for (const AccountCheck& check : checks) {
        auto account = accountOf(company, check.num_1, check.num_2);
        if (!account)
            return account.error();
        // The outer result failing means the chart could not be read; an empty inner value means
        // no account has these codes.
        if (!*account)
            return std::optional<ParamRuleFailure>(
                ParamRuleFailure{check.field, QString::fromUtf8(check.missing)});
        // The controlling test applies only to the two cash accounts; the profit accounts have no
        // controlling message and skip it.
        if (check.controlling && (*account)->num_2 == kGeneralLedgerSub && (*account)->detail)
            return std::optional<ParamRuleFailure>(
                ParamRuleFailure{check.field, QString::fromUtf8(check.controlling)});
    }
    return std::optional<ParamRuleFailure>();
}

std::optional<ParamRuleFailure> CheckUserPrefixes(const CompanySettings& s) {
    const std::pair<int, const QString*> kinds[] = {
        {s.Dcode, &s.Dtype}, {s.Ccode, &s.Ctype}, {s.Tcode, &s.Ttype}};
    const ParamRuleField fields[] = {ParamRuleField::Dtype, ParamRuleField::Ctype,
                                     ParamRuleField::Ttype};
    // The two arrays run in parallel in the order D, C, T. Only scheme 5 needs a prefix, and a
    // prefix of spaces counts as missing.
    for (int i = 0; i < 3; ++i) {
        if (kinds[i].first == kUserPrefixScheme && kinds[i].second->trimmed().isEmpty())
            return ParamRuleFailure{fields[i],
                                    QStringLiteral("選擇自訂傳票編號，需自訂傳票前三碼")};
    }
    return std::nullopt;
}

core::Status PostParamRecord(db::Database& company, SessionContext& session, Prompter& prompter,
                             const CompanySettings& settings) {
    auto failure = CheckParamAccounts(company, settings);
    // A chart that cannot be read ends the post with its error and no warning.
    if (!failure)
        return failure.error();
    if (*failure) {
        prompter.warning((*failure)->message);
        return core::Error{core::ErrorCode::Refused, (*failure)->message};
    }
    // A failed write returns before the session is touched, so session.settings keeps its old
    // values.
    if (auto s = writeParamSettings(company, settings, stampOf(session)); !s)
        return s;
    // The refresh calls that follow read session.settings, so it must be replaced first.
    session.settings = settings;
    RefreshWorkDateText(session);
    ComputeVoucherPrefixes(session);
    return {};
}

} // namespace shell
