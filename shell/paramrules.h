#pragma once
// paramrules.h: the rules of the shared accounting-parameter record `AcParam`, applied by
// every writer of it: the parameter window, year-end closing, the period lock and data
// deletion. One function posts the record; nothing else writes AcParam.
//
//     shell::CompanySettings next = session.settings;
//     next.NowY = QStringLiteral("2010");
//     if (auto s = shell::PostParamRecord(db, session, prompter, next); !s) return s;
//
// Checks, in this order (the first failure wins; codes compared ignoring letter case):
//   1. (BE, BEnum2) is an account of the chart:        "本期損益科目不存在"
//   2. (LBE, LBEnum2) is an account:                    "前期損益科目不存在"
//   3. (Dnum1, Dnum2) is an account:                    "現金收入傳票預設科目不存在";
//      and is not a controlling account (sub-account "000" with `detail` set):
//                                                       "現金收入傳票預設科目不得為統制帳戶"
//   4. (Cnum1, Cnum2) likewise:                         "現金支出傳票預設科目不存在",
//                                                       "現金支出傳票預設科目不得為統制帳戶"
// The parameter window adds a fifth check of its own (CheckUserPrefixes): a kind numbered by
// scheme 5 needs its three-character prefix: "選擇自訂傳票編號，需自訂傳票前三碼".
//
// PostParamRecord() contract:
//   (1) Checks 1 to 4 run first; a failure is shown as a warning through the prompter and
//       returned as ErrorCode::Refused; nothing is written.
//   (2) The AcParam record is written with the change stamps of the session (WorkDateText,
//       CurrentUserId, the time of day). It opens no transaction of its own, so a caller may
//       post inside its transaction; a caller whose transaction then rolls back reads the
//       settings again (DataServices::reloadSettings()).
//   (3) After the write, session.settings is `settings` and WorkDateText and the voucher-number
//       prefixes are refreshed from it (the date masks follow AcShare, which this does not
//       write: the parameter window refreshes them when it closes).
//   A failed write is the store's Error (db/database.h codes); session.settings is unchanged.
// Statements: paramrulesstore.h. Record <-> settings: settingsstore.h.

#include <optional>

#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace shell {

class Prompter;
struct CompanySettings;
struct SessionContext;

// The edit a failed check points at (the window focuses it).
enum class ParamRuleField { BE, LBE, Dnum1, Cnum1, Dtype, Ctype, Ttype };

struct ParamRuleFailure {
    ParamRuleField field;
    QString message;
};

// Checks 1 to 4; nullopt when all pass; an Error when the chart cannot be read.
core::Result<std::optional<ParamRuleFailure>> CheckParamAccounts(db::Database& company,
                                                                 const CompanySettings& settings);
// The prefix check of the parameter window, kinds in the order D, C, T.
std::optional<ParamRuleFailure> CheckUserPrefixes(const CompanySettings& settings);

// The numbering scheme that takes the user's prefix.
inline constexpr int kUserPrefixScheme = 5;

core::Status PostParamRecord(db::Database& company, SessionContext& session, Prompter& prompter,
                             const CompanySettings& settings);

} // namespace shell
