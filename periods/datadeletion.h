#pragma once
// datadeletion.h: deleting stored data of the signed-in company (window 系統資料清除,
// ledgora-cli delete-closing and delete-range), in one of two ways:
//   takeBackClosing()  "結帳資料": removes what the closing of NowY - 1 wrote (its "X" rows
//                      dated from its closing date to the next year's opening date, the
//                      "00" rows of NowY, the profit month row its "本期損益" entries name)
//                      and sets NowY back by one. A year without a closing only moves back.
//   deleteRange()      "全部資料": removes vouchers, entries, links, month rows (by
//                      accounting period, the "00" rows included when the range starts in
//                      the year's first month), budgets of the period year, asset rows and
//                      their vouchers, and clears the voucher numbers the external purchase
//                      and sales database holds for the range (when its alias is configured).
//
// Contract:
//   - Each run asks first (caption "注意") and is one transaction on the company database;
//     a failure rolls the company back and shows "系統【刪除結轉作業】失敗" or
//     "系統【刪除區間資料作業】失敗" with the engine's text after "\r". The external
//     database is cleared in its own transaction, committed just before the company's.
//   - deleteRange() refuses, in this order and with nothing deleted (Outcome::Refused, the
//     window empties its dates): a start before NowY + StartM "不得刪除結帳之前的資料，請重新
//     輸入", a start before the lock "不得刪除已關帳的資料，請重新輸入！", then the common range
//     check (CheckDateRange: no date, start after end, two accounting years).
//   - After a run it asks "是否繼續執行【系統刪除作業】！": Continue on Yes, Finished on No.
//   - A run reads the settings afresh and leaves them, re-read, in the session; the working
//     date is today afterwards.
// Statements: periodstore.h. Dates of a closing: closingdates.h.

#include <functional>

#include <QString>

#include "core/result.h"
#include "periods/progress.h"

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace periods {

// The external database, or nullptr when none is configured (shell/externallink.h).
using ExternalDatabase = std::function<core::Result<db::Database*>()>;

class DataDeletion {
public:
    enum class Outcome {
        Refused,  // a check failed: nothing deleted
        Declined, // the question before the run was answered No: nothing deleted
        Failed,   // the run failed and was rolled back
        Continue, // done; the user goes on deleting
        Finished, // done; the window closes
    };

    // The references must outlive the object; `external` may be empty.
    DataDeletion(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                 ExternalDatabase external = {});

    // NowY in the company's display (Gregorian, or the era year): the year whose opening the
    // next "結帳資料" takes back.
    QString closingYearText();

    Outcome takeBackClosing(const Progress& progress = {});
    // `from` and `to` as stored dates (yyyymmdd).
    Outcome deleteRange(const QString& from, const QString& to, const Progress& progress = {});

private:
    Outcome afterRun(const QString& doneMessage);
    core::Status checkRangeOpen(const QString& from) const;

    db::Database& m_company;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    ExternalDatabase m_external;
};

} // namespace periods
