#pragma once
// yearendclosing.h: the year-end closing of the current accounting year Y = `NowY` (window
// 結帳作業, ledgora-cli close-year): the opening rows of Y + 1 for every balance-sheet
// sub-account, the year's net income on the current-period profit sub-account (`BE`,
// `BEnum2`), the prior-period profit sub-account (`LBE`, `LBEnum2`) rolled forward, and `NowY`
// advanced, all in one transaction.
//
// What one closing writes (Y 2008, StartM "01", NI the net income of 2008):
//   AcBLCE 2009/"00" (acyear 2009, acmonth "01") per class 1-3 sub-account with a non-zero
//          year-end balance B, other than BE/BEnum2 and LBE/LBEnum2: Dmoney B, debtno 1 when
//          B > 0, else Cmoney |B|, creditno 1 (three decimals)
//   AcACC  20090101 "X" "888" "000" "期初金額" for each of them, "借"/"貸" B
//   AcBLCE BE/BEnum2 2008/"12" (acyear/acmonth of the closing date): Cmoney NI when NI > 0,
//          else Dmoney |NI|
//   AcACC  BE/BEnum2 20081231 "X" "999" "000" "本期損益": "貸" NI when NI > 0, else "借" |NI|
//   AcBLCE LBE/LBEnum2 2009/"00": V = (credits - debits of LBE/LBEnum2 in 2008) + NI
//          + (credits - debits that vouchers posted on BE/BEnum2 in 2008); Cmoney V when
//          V > 0, else Dmoney |V|
//   AcACC  LBE/LBEnum2 20090101 "X" "999" "000" "上期結轉" from that row
//   AcParam NowY 2009
// Dates and periods: closingdates.h. Other sub-accounts of BE and LBE are carried like any
// other equity balance; nothing of a balance-sheet account is dropped.
//
// Contract:
//   - prepare() reads the settings afresh and gives what the window shows (the year opened,
//     whether closing may run), with the show messages: C = the accounting year of WorkDate;
//     C <= Y "尚未到結帳日，無法執行結帳作業！" (no closing); C - Y > 1 "您有 n 年度未做結帳，
//     請依序做結帳作業！" (closing still possible).
//   - confirmAndRun() asks the verification questions (caption "注意") and runs; it tells
//     whether the window should close.
//   - run() refuses, with its message and nothing written, a profit account that is not in
//     the chart, a year that already holds the prior-period opening row of Y + 1
//     ("下一年度已有前期損益期初餘額，無法執行結帳作業！"), and a net income that cannot be
//     computed. A failed write rolls everything back: "結帳作業出錯，請重新執行" with the
//     engine's text after "\r". On success: "本會計年度結轉完畢，系統自動開啟下一年度作業",
//     the session's settings read again and WorkDate reset to today.
//   The closing reads and writes while it holds the books alone (vouchers/bookslock.h); a
//   year that is no longer the one the session showed (closed or taken back by another
//   workstation meanwhile), a lock not obtained within the busy timeout and a deadlock
//   that outlasts its retries change nothing and show shell::busyMessage().
//   Every refusal comes back as ErrorCode::Refused (the message was shown).

#include <functional>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/money.h"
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

class PeriodStore;

// The net income of accounting year `year` (positive: profit), as the income statement
// computes it.
using NetIncomeOfYear = std::function<core::Result<core::Money>(const QString& year)>;

struct ClosingView {
    bool canClose = false;
    QString yearText; // the year being opened, in the company's display (Gregorian or era)
};

class YearEndClosing {
public:
    // The references must outlive the object.
    YearEndClosing(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                   NetIncomeOfYear netIncome);

    ClosingView prepare();
    // true: the window closes (closed, or the user chose not to close now).
    bool confirmAndRun(const Progress& progress = {});
    core::Status run(const Progress& progress = {});

private:
    struct Rows {
        QList<QVariantMap> monthRows;
        QList<QVariantMap> entries;
        QString nextYear;
    };
    core::Result<Rows> closingRows(PeriodStore& store, const Progress& progress);

    db::Database& m_company;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    NetIncomeOfYear m_netIncome;
};

} // namespace periods
