#pragma once
// mastercodeeditor.h: adding, changing and deleting departments or projects, apart from the
// window: what the 部門資料 / 專案資料 window (admin/ui/tfrmmastercodes.h) and
// `ledgora-cli department|project` do.
//
// Invariants:
//   (1) A code is required ("欄位不允許空值，請檢查後重新輸入"), is unique ignoring letter case
//       ("資料重覆，請檢查後重新輸入") and, like the name, fits its field in Big5 bytes
//       (a Chinese character takes two): "部門代號最多 6 個位元組（中文字每字 2 個位元組）".
//       A character Big5 cannot hold is refused naming it ("專案名稱：Big5 無法表示字元 ...").
//       Every refusal keeps the record in edit.
//   (2) Department "000" (全公司) is neither deleted nor recoded (wholeCompanyMessage()); its
//       name may change.
//   (3) A code that any voucher line, template line, ledger entry, department month row or
//       budget uses is neither deleted nor recoded: the message names each place and its rows
//       (usedMessage()). The check is made again inside the writing transaction, with the
//       writers of those tables kept out, so a voucher saved meanwhile is never orphaned.
//   (4) Deleting asks "確定刪除此筆記錄?" (Yes, No, Cancel; anything but Yes keeps the record,
//       ErrorCode::Cancelled) after the checks that can refuse it.
//   (5) A new record gets both audit stamps, a changed one its change stamps (WorkDateText,
//       CurrentUserId).
// States: Browse -add()/edit()-> Adding/Editing -save() ok, cancel()-> Browse.
// Statements: mastercodestore.h.

#include <QList>
#include <QString>

#include "admin/mastercodes.h"
#include "admin/mastercodestore.h"
#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace admin {

struct MasterCodeDraft {
    QString code;
    QString name;
};

enum class MasterCodeMode { Browse, Adding, Editing };

class MasterCodeEditor {
public:
    MasterCodeEditor(db::Database& company, MasterKind kind, const shell::SessionContext& session,
                     shell::Prompter& prompter);

    const MasterCodeSpec& spec() const { return masterCodeSpec(m_kind); }

    // Reads the list again and keeps the current record by code.
    core::Status load();
    const QList<MasterCode>& codes() const { return m_codes; }
    int current() const { return m_current; } // -1 when the list is empty
    void setCurrent(int row);
    // The row of that code (ignoring letter case), or -1.
    int rowOf(const QString& code) const;

    MasterCodeMode mode() const { return m_mode; }
    void add();
    bool edit(); // false when there is no current record
    void cancel();
    // Refusals are ErrorCode::Refused with the message shown; the mode is kept.
    core::Status save(const MasterCodeDraft& draft);
    core::Status removeCurrent();

private:
    core::Status refuse(const QString& message);
    core::Status checkText(const QString& field, const QString& caption, const QString& text);
    // Refuses (2) and (3) for the stored code `code`.
    core::Status checkUnused(const QString& code, bool recoding);
    // Writes the record in one transaction; `before` is null for a new record.
    core::Status write(const MasterCodeDraft& draft, const QString& code, const QString& before);
    core::Status remove(const QString& code);

    db::Database& m_db;
    MasterKind m_kind;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    MasterCodeStore m_store;
    QList<MasterCode> m_codes;
    int m_current = -1;
    MasterCodeMode m_mode = MasterCodeMode::Browse;
};

} // namespace admin
