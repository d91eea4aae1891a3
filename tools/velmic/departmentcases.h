#pragma once
// departmentcases.h: the four cases of the department renumbering, on one company.
//   Case 1  the whole company exists as "000": every account department-managed, rows without
//           a department get "000".
//   Case 4  neither a whole company nor "000": the whole company "000" is added, then as case 1.
//   Case 2  the whole company exists under another code: that code becomes "000" in Depart,
//           the ledger entries, voucher lines and template lines, then as case 1.
//   Case 3  no whole company but a department "000": "000" moves to a new code everywhere,
//           the whole company "000" is added, then as case 1.
// Invariants:
//   (1) Each refusal is one message through the prompter and changes nothing.
//   (2) A case that starts is one transaction: it completes whole, or a failing statement
//       rolls every change back and the prompter shows kFailed with the engine's detail.
//   (3) `progress(position, maximum)` is called with position 1 when the statements start
//       and after each statement but the last (maximum: the number of statements); the
//       closing message is shown before the case returns
//       (the caller closes its progress window after that).
//   (4) Typed codes are trimmed, refused when they hold a quote, or are wider than Deptno
//       or hold a character Big5 cannot store; they reach the statements as bound values.

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}
namespace shell {
class Prompter;
}

namespace velmic {

enum class DepartmentCase {
    None = 0,
    WholeCompanyIs000 = 1,
    WholeCompanyElsewhere = 2,
    Only000 = 3,
    Neither = 4
};
enum class CaseOutcome { Done, Refused, Failed };

inline const QString kProgressCaption = QStringLiteral("系統【部門資料更新】處理中請稍待.......");
inline const QString kFailed = QStringLiteral("部門資料更新失敗,所有變更均已取消!!");

// Called with (position, maximum) as the steps run and once more with (0, 0) when they are
// over, before the closing or failure message, so that a progress window is gone by then.
using Progress = std::function<void(int position, int maximum)>;

class DepartmentCases {
public:
    DepartmentCases(db::Database& company, shell::Prompter& prompter,
                    QDate today = QDate::currentDate())
        : m_db(company), m_prompter(prompter), m_today(today) {}

    CaseOutcome case1(const Progress& progress = {});
    CaseOutcome case4(const Progress& progress = {});
    // `oldCode`: the whole company's present code, as typed; asks for confirmation.
    CaseOutcome case2(const QString& oldCode, const Progress& progress = {});
    // `newCode`: the code department "000" moves to, as typed.
    CaseOutcome case3(const QString& newCode, const Progress& progress = {});
    // Runs case `which`; cases 2 and 3 take `code`. None does nothing (Done).
    CaseOutcome run(DepartmentCase which, const QString& code = {}, const Progress& progress = {});

private:
    using Step = std::function<core::Status()>;
    CaseOutcome runSteps(const QList<Step>& steps, const QString& closingMessage,
                         const Progress& progress);
    // The checked code, or an empty text after the refusal was shown.
    QString checkedCode(const QString& typed, const QString& emptyMessage);
    // True when department "000" exists; nullopt after a failure was shown.
    std::optional<bool> hasWholeCompanyCode();
    QList<Step> closingSteps();

    db::Database& m_db;
    shell::Prompter& m_prompter;
    QDate m_today;
};

} // namespace velmic
