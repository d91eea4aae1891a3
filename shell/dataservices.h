#pragma once
// dataservices.h: the shared data services of a signed-in run: every connection and shared
// record that more than one window uses, and the rules that keep writes consistent. One
// object stands for the utility, accounting and external-link modules; windows and
// ledgora-cli reach the data only through it (or their own stores over its connections).
//
// Connections (all SQLite files, one connection each; db/database.h):
//   company()   the signed-in company's company.db in CurrentCompanyDir (utility and
//               accounting tables alike: one connection keeps one transaction per save)
//   system()    system.db through the alias AccSysData (the company registry)
//   work()      work.db through the alias AccDataTemp (report work tables)
//   external()  the optional external purchase and sales database (shell/externallink.h)
//
// Invariants:
//   (1) create() runs in the documented order: system database; company database; the
//       company record (`Company`, ID = CurrentCompanyId); the user record (`User`,
//       ID = CurrentUserId) and the user's rights (`Powr`, subsystem "Ac"); the settings
//       records into session.settings; WorkDate := today; the derived values (masks,
//       WorkDateText, voucher prefixes) and AmountFormat "#,##0"; then the work database.
//       Any failure is returned and nothing stays open.
//   (2) A company without its settings records keeps the default settings (the parameter
//       window writes them); other read failures fail create().
//   (3) insertRecord() gives a new row the creation stamps, updateRecord() the change
//       stamps (shell/auditstamps.h); a failed write goes through HandlePostError
//       (shell/posterrors.h) and comes back as its Error with the action to take.
//   (4) deleteRecord() asks "確定刪除此筆記錄?" first; anything but Yes deletes nothing and
//       is ErrorCode::Cancelled.
//   (5) Between closeSharedTables() and reopenSharedTables() the company connection is
//       closed (a restore may replace its file); references to company() stay valid and
//       statements through it fail until it reopens. Reopening reads the shared records
//       again (company, user, rights, settings). The company lock (shell/companylock.h) is
//       held shared exactly while the company connection is open, so a restore of this run
//       may take it exclusively in between.
// States: Open -closeSharedTables()-> Closed -reopenSharedTables()-> Open.
// Sign-in, which creates this object: shell/signin.h.

#include <memory>
#include <optional>

#include <QString>
#include <QVariantMap>

#include "core/result.h"
#include "db/companystore.h"
#include "shell/dispatcher.h"
#include "shell/posterrors.h"
#include "shell/userstore.h"

namespace db {
class Database;
}

namespace shell {

class CompanyLock;
class ExternalLink;
class Prompter;
class RightsStore;
struct SessionContext;

class DataServices {
public:
    // Opens the services of the company and user the session names (CurrentCompanyId,
    // CurrentCompanyDir, CurrentUserId must be set). The references must outlive the object.
    static core::Result<std::unique_ptr<DataServices>> create(SessionContext& session,
                                                              Prompter& prompter);
    ~DataServices();
    DataServices(const DataServices&) = delete;
    DataServices& operator=(const DataServices&) = delete;

    SessionContext& session() { return m_session; }
    Prompter& prompter() { return m_prompter; }

    db::Database& company() { return *m_company; }
    db::Database& system() { return *m_system; }
    db::Database& work() { return *m_work; }
    ExternalLink& external() { return *m_external; }
    // The database a catalogue table lives in (company, system or work).
    core::Result<db::Database*> databaseOf(const QString& table);

    // The shared records as last read.
    const std::optional<db::CompanyRecord>& companyRecord() const { return m_companyRecord; }
    const std::optional<UserRecord>& userRecord() const { return m_userRecord; }
    const std::optional<Rights>& rights() const { return m_rights; }
    // The rights of any user, read afresh (the dispatcher asks before every entry).
    RightsSource& rightsSource();

    // Reads AcShare and AcParam into session.settings again and refreshes the derived values
    // (after the parameter window saved them).
    core::Status reloadSettings();

    // --- Writing shared records (invariants 3 and 4) ---
    core::Result<qint64> insertRecord(const QString& table, QVariantMap row,
                                      PostErrorAction* action = nullptr);
    core::Status updateRecord(const QString& table, QVariantMap values, const QVariantMap& where,
                              PostErrorAction* action = nullptr);
    core::Status deleteRecord(const QString& table, const QVariantMap& where);

    // --- Around a restore (invariant 5) ---
    core::Status closeSharedTables();
    core::Status reopenSharedTables();
    bool sharedTablesOpen() const { return m_open; }
    // Hooks for the main window's dispatcher.
    SharedTableHooks sharedTableHooks();

private:
    DataServices(SessionContext& session, Prompter& prompter);
    core::Status readSharedRecords();
    PostErrorAction failed(const core::Error& error, PostErrorAction* action);

    SessionContext& m_session;
    Prompter& m_prompter;
    std::unique_ptr<CompanyLock> m_companyLock;
    std::unique_ptr<db::Database> m_system;
    std::unique_ptr<db::Database> m_company;
    std::unique_ptr<db::Database> m_work;
    std::unique_ptr<ExternalLink> m_external;
    std::unique_ptr<RightsStore> m_rightsStore;
    std::optional<db::CompanyRecord> m_companyRecord;
    std::optional<UserRecord> m_userRecord;
    std::optional<Rights> m_rights;
    bool m_open = false;
};

} // namespace shell
