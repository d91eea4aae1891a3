// departmentcases.cpp: the four cases of the department renumbering (see departmentcases.h).

#include "tools/velmic/departmentcases.h"

#include "db/catalogue.h"
#include "db/database.h"
#include "db/fieldrules.h"
#include "db/transaction.h"
#include "shell/prompter.h"
#include "tools/velmic/departmentstore.h"

namespace velmic {
namespace {

// Refusal and closing messages. kCase1Done and kCase3Done hold the same text.
const QString kNo000 = QStringLiteral("部門代號 000 不存在,請重新選擇!!");
const QString kHas000 = QStringLiteral("部門代號 000 已存在,請重新選擇!!");
const QString kEnterOldCode = QStringLiteral("請輸入全公司的部門代號");
const QString kNoSuchCode = QStringLiteral("查無此部門代號,請重新輸入!!");
const QString kEnterOldCodeAgain = QStringLiteral("請重新輸入舊部門代號!!");
const QString kEnterNewCode = QStringLiteral("請輸入新的部門代號");
const QString kCodeExists = QStringLiteral("不可輸入己存在之部門代號,請重新輸入!!");
const QString kCodeQuoted = QStringLiteral("部門代號不可含有引號,請重新輸入!!");
const QString kCodeTooWide = QStringLiteral("部門代號不可超過 6 個字元(中文字 3 個),請重新輸入!!");
const QString kCodeNotStorable = QStringLiteral("部門代號含有無法儲存的字元,請重新輸入!!");
const QString kCase1Done = QStringLiteral("部門更新完成!!");
const QString kCase4Done = QStringLiteral("部門己全部更新完成,謝謝!!");
const QString kCase2Done = QStringLiteral("部門資料更新完成!!");
const QString kCase3Done = QStringLiteral("部門更新完成!!");

} // namespace

// The lookup goes through DepartmentStore::find, which compares upper-cased codes. A query error
// is shown as kFailed with its detail and becomes nullopt, which callers return as Failed.
std::optional<bool> DepartmentCases::hasWholeCompanyCode() {
    auto found = DepartmentStore(m_db).find(kWholeCompanyCode);
    if (!found) {
        m_prompter.error(kFailed + u'\n' + found.error().detail);
        return std::nullopt;
    }
    return found->has_value();
}

// The checks run in order: empty after trimming, then quotes, then whether Deptno of Depart can
// hold the code. For example, "  A01 " comes back as "A01", and "A'01" is refused with
// kCodeQuoted.
QString DepartmentCases::checkedCode(const QString& typed, const QString& emptyMessage) {
    const QString code = typed.trimmed();
    if (code.isEmpty()) {
        m_prompter.warning(emptyMessage);
        return {};
    }
    if (code.contains(u'\'') || code.contains(u'"')) {
        m_prompter.warning(kCodeQuoted);
        return {};
    }
    const db::TableDef* depart = db::findTable(QStringLiteral("Depart"));
    // TooWide from storedValue gets the width message, and any other error gets the not-storable
    // message.
    auto stored = db::storedValue(*depart, *depart->field(u"Deptno"), code);
    if (!stored) {
        m_prompter.warning(stored.error().code == core::ErrorCode::TooWide ? kCodeTooWide
                                                                           : kCodeNotStorable);
        return {};
    }
    return code;
}

// The four steps every case ends with. Each lambda builds a fresh DepartmentStore on m_db, so the
// steps run inside the transaction that runSteps holds open.
QList<DepartmentCases::Step> DepartmentCases::closingSteps() {
    return {[this] { return DepartmentStore(m_db).manageEveryAccount(); },
            [this] { return DepartmentStore(m_db).fillLedger(); },
            [this] { return DepartmentStore(m_db).fillVoucherLines(); },
            [this] { return DepartmentStore(m_db).fillTemplateLines(); }};
}

CaseOutcome DepartmentCases::runSteps(const QList<Step>& steps, const QString& closingMessage,
                                      const Progress& progress) {
    // The bar starts at 1 and reaches its maximum with the last statement but one, as the
    // users know it from earlier versions.
    const int maximum = int(steps.size());
    if (progress)
        progress(1, maximum);
    db::Transaction tx(m_db);
    core::Status status = tx.begin();
    // A failing step ends the loop: the remaining steps never run and status keeps the first
    // error.
    for (int i = 0; status && i < steps.size(); ++i) {
        status = steps[i]();
        if (status && progress && i + 2 <= maximum)
            progress(i + 2, maximum);
    }
    // The commit happens only after every step succeeded, and a failed commit takes the same
    // failure path as a failed step.
    if (status)
        status = tx.commit();
    if (progress)
        progress(0, 0); // the steps are over: no progress window behind the message
    if (!status) {
        // The rollback runs before the failure message, and Failed is returned after it.
        tx.rollback();
        m_prompter.error(kFailed + u'\n' + status.error().detail);
        return CaseOutcome::Failed;
    }
    m_prompter.information(closingMessage);
    return CaseOutcome::Done;
}

// Requires department 000. A failed lookup returns Failed; an absent 000 returns Refused with
// kNo000, and nothing is written.
CaseOutcome DepartmentCases::case1(const Progress& progress) {
    const auto has000 = hasWholeCompanyCode();
    if (!has000)
        return CaseOutcome::Failed;
    if (!*has000) {
        m_prompter.warning(kNo000);
        return CaseOutcome::Refused;
    }
    return runSteps(closingSteps(), kCase1Done, progress);
}

// The reverse of case 1: 000 must be absent. addWholeCompany runs first, so there are 5 steps and
// the maximum is 5.
CaseOutcome DepartmentCases::case4(const Progress& progress) {
    const auto has000 = hasWholeCompanyCode();
    if (!has000)
        return CaseOutcome::Failed;
    if (*has000) {
        m_prompter.warning(kHas000);
        return CaseOutcome::Refused;
    }
    QList<Step> steps{[this] { return DepartmentStore(m_db).addWholeCompany(m_today); }};
    return runSteps(steps + closingSteps(), kCase4Done, progress);
}

// For example, a typed " d1 " is trimmed and matches a stored "D1" case-insensitively. The
// question names that department's name and stored code.
CaseOutcome DepartmentCases::case2(const QString& oldCode, const Progress& progress) {
    const QString typed = checkedCode(oldCode, kEnterOldCode);
    if (typed.isEmpty())
        return CaseOutcome::Refused;
    auto found = DepartmentStore(m_db).find(typed);
    if (!found) {
        m_prompter.error(kFailed + u'\n' + found.error().detail);
        return CaseOutcome::Failed;
    }
    if (!*found) {
        m_prompter.warning(kNoSuchCode);
        return CaseOutcome::Refused;
    }
    const Department dept = **found;
    const QString question = QStringLiteral("將") + dept.name + QStringLiteral("的") +
                             QStringLiteral("部門代號") + dept.code + QStringLiteral("改成") +
                             kWholeCompanyCode;
    // The default answer is No, and anything but Yes refuses with kEnterOldCodeAgain.
    if (m_prompter.askYesNo(question, shell::Answer::No) != shell::Answer::Yes) {
        m_prompter.warning(kEnterOldCodeAgain);
        return CaseOutcome::Refused;
    }
    // The stored spelling is used because the rename statements compare codes exactly, while find
    // matched case-insensitively.
    const QString from = dept.code;
    QList<Step> steps{
        [this, from] { return DepartmentStore(m_db).renameDepart(from, kWholeCompanyCode); },
        [this, from] { return DepartmentStore(m_db).renameLedger(from, kWholeCompanyCode); },
        [this, from] { return DepartmentStore(m_db).renameVoucherLines(from, kWholeCompanyCode); },
        [this, from] { return DepartmentStore(m_db).renameTemplateLines(from, kWholeCompanyCode); },
    };
    // Four renames plus four closing steps give a maximum of 8.
    return runSteps(steps + closingSteps(), kCase2Done, progress);
}

CaseOutcome DepartmentCases::case3(const QString& newCode, const Progress& progress) {
    const QString to = checkedCode(newCode, kEnterNewCode);
    if (to.isEmpty())
        return CaseOutcome::Refused;
    auto found = DepartmentStore(m_db).find(to);
    if (!found) {
        m_prompter.error(kFailed + u'\n' + found.error().detail);
        return CaseOutcome::Failed;
    }
    // Any department matching the new code case-insensitively refuses it, e.g. "a01" when "A01"
    // exists.
    if (*found) {
        m_prompter.warning(kCodeExists);
        return CaseOutcome::Refused;
    }
    const QString from = kWholeCompanyCode;
    // The renames move 000 away in all four tables before addWholeCompany inserts a new 000, so
    // Depart never holds two 000 rows. There are 9 steps in all.
    QList<Step> steps{
        [this, from, to] { return DepartmentStore(m_db).renameDepart(from, to); },
        [this, from, to] { return DepartmentStore(m_db).renameLedger(from, to); },
        [this, from, to] { return DepartmentStore(m_db).renameVoucherLines(from, to); },
        [this, from, to] { return DepartmentStore(m_db).renameTemplateLines(from, to); },
        [this] { return DepartmentStore(m_db).addWholeCompany(m_today); },
    };
    return runSteps(steps + closingSteps(), kCase3Done, progress);
}

CaseOutcome DepartmentCases::run(DepartmentCase which, const QString& code,
                                 const Progress& progress) {
    // None touches neither the database nor the prompter. Cases 1 and 4 ignore `code`.
    switch (which) {
    case DepartmentCase::None:
        return CaseOutcome::Done;
    case DepartmentCase::WholeCompanyIs000:
        return case1(progress);
    case DepartmentCase::WholeCompanyElsewhere:
        return case2(code, progress);
    case DepartmentCase::Only000:
        return case3(code, progress);
    case DepartmentCase::Neither:
        return case4(progress);
    }
    // Reached only for a value outside the enumerators, which is then treated like None.
    return CaseOutcome::Done;
}

} // namespace velmic
