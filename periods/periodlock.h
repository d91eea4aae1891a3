#pragma once
// periodlock.h: the period lock (window 關帳作業, ledgora-cli lock-period): moves `CloseY` and
// `CloseM` of `AcParam` forward to December of the year before the working date's year.
// Vouchers dated in a month before the lock can no longer be added, changed, voided or
// deleted (voucher entry) nor deleted by data deletion; the lock month itself stays open.
//
// Contract:
//   - prepare() reads the settings afresh and gives the current lock and the target (both
//     `yyyymm`) and whether the lock may run, with the show messages; C = the year of WorkDate:
//       C = NowY and the lock already at the target  "本年度尚未結束且本年度尚未結帳，故無法執
//                                                      行關帳作業！" (no lock)
//       C != NowY and no "本期損益" entry of NowY's closing date
//                                                    "上年度資料未結帳，請先執行結帳作業，再執行
//                                                      關帳作業！" (no lock)
//   - confirmAndRun() asks "執行關帳作業後則無法再恢復至關帳前之模式！…您確定要執行關帳作業嗎？！"
//     (caption "注意") and locks on Yes; true when the lock moved.
//   - lock() refuses the current lock "本次關帳年月應與目前關帳年月不同" and an earlier one
//     "本次關帳年月不得於目前關帳年月之前" (ErrorCode::Refused, message shown, nothing written);
//     otherwise posts the parameters (their post rules apply), says "關帳成功" and resets
//     WorkDate.

#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace periods {

struct LockView {
    bool canLock = false;
    QString current; // CloseY + CloseM
    QString target;  // (year of WorkDate - 1) + "12"
};

class PeriodLock {
public:
    // The references must outlive the object.
    PeriodLock(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter);

    LockView prepare();
    bool confirmAndRun(const QString& target);
    core::Status lock(const QString& target);

private:
    db::Database& m_company;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

} // namespace periods
