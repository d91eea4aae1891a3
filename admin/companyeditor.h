#pragma once
// companyeditor.h: maintenance of the company registry records (`Company` in the system
// database), apart from the window: what the company window (admin/ui/tfrmcomp.h) and
// `ledgora-cli company show|set` do.
//
// Invariants:
//   (1) Records are changed and deleted, never created; a record's ID and Directory are
//       never changed here (save() keeps the stored ones whatever the draft holds).
//   (2) Saving stamps Uuser/Udate (shell/auditstamps.h), writes the record, then lays down
//       the template company's tables that the company's data directory lacks: the
//       directory is resolved as sign-in resolves it (a Directory beginning with a backslash
//       is relative to the installation root, db/directoryresolution.h), a directory without
//       company.db gets a whole company database, and an existing table is never replaced.
//       The copy's failure does not undo the saved record (the copy is a convenience; it is
//       reported in CompanySaved::copyError for the command line).
//   (3) The signed-in company cannot be deleted: "資料目前使用中，無法刪除". Any other
//       deletion asks "確定刪除此筆記錄?" (anything but Yes keeps it: ErrorCode::Cancelled).
//       Only the registry record goes; the data directory stays on disk.
//   (4) The company search has no condition: it only removes a filter (there is none).
//   (6) addCompany() adds a company of one's own (db/newcompany.h) through this process's
//       engine configuration, stamped with the signed-in user, reads the registry again and
//       makes the new record the current one.
//   (5) Field rules of the registry (widths in Big5 bytes, a required Name) refuse a bad
//       value through the shared post-error handling (shell/posterrors.h); the record stays
//       in edit.
// States: Browse -edit()-> Editing -save() ok / cancel()-> Browse.
// Statements: db/companystore.h.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"
#include "db/companystore.h"
#include "db/newcompany.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace admin {

// The fields the window shows in its order; `editable` ones may be changed.
struct CompanyFieldInfo {
    const char* name;
    const char* label;
    QString db::CompanyRecord::*member;
    bool editable;
};
const QList<CompanyFieldInfo>& companyFields();
// The field of that name (ignoring letter case), or nullptr.
const CompanyFieldInfo* companyField(const QString& name);

struct CompanySaved {
    QStringList copiedTables; // template tables laid down in the data directory
    QString copyError;        // why the copy could not run; empty when it ran
};

class CompanyEditor {
public:
    CompanyEditor(db::Database& system, const shell::SessionContext& session,
                  shell::Prompter& prompter);

    // Reads the registry; the current record stays, or at first is the signed-in company.
    core::Status load();
    const QList<db::CompanyRecord>& records() const { return m_records; }
    int current() const { return m_current; } // -1 when the registry is empty
    void setCurrent(int row);
    const db::CompanyRecord* currentRecord() const;
    // "目前正在執行此公司帳" is shown exactly when this is true.
    bool isSignedInCompany() const;

    bool isEditing() const { return m_editing; }
    // False when there is no current record.
    bool edit();
    void cancel() { m_editing = false; }
    // Writes the editable fields of `draft` into the current record (1, 2, 5).
    core::Result<CompanySaved> save(const db::CompanyRecord& draft);
    core::Status removeCurrent();
    // 新增公司 (6). Returns the new company's stored directory.
    core::Result<QString> addCompany(db::NewCompany company);

private:
    CompanySaved copyTemplateTables(const QString& directory) const;

    db::Database& m_system;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    db::CompanyStore m_store;
    QList<db::CompanyRecord> m_records;
    int m_current = -1;
    bool m_editing = false;
};

} // namespace admin
