// dataservices.cpp: opening, reading and writing through the shared data services.
// Invariants: those of dataservices.h, cited by number below.
// Stores used: db/companystore.h, shell/userstore.h, shell/rightsstore.h,
// shell/settingsstore.h. Post errors: posterrors.cpp.

#include "shell/dataservices.h"

#include "db/catalogue.h"
#include "db/database.h"
#include "db/engineconfig.h"
#include "db/journalmode.h"
#include "db/sqlerror.h"
#include "shell/amountformats.h"
#include "shell/auditstamps.h"
#include "shell/commonroutines.h"
#include "shell/companylock.h"
#include "shell/externallink.h"
#include "shell/prompter.h"
#include "shell/rightsstore.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"

namespace shell {

namespace {

std::unique_ptr<db::Database> owned(core::Result<db::Database>&& opened) {
    return std::make_unique<db::Database>(std::move(opened).value());
}

} // namespace

DataServices::DataServices(SessionContext& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter) {}

// Only an open company connection is checkpointed, so a run whose shared tables are closed around
// a restore writes nothing at sign-out. The checkpoint's result is ignored.
DataServices::~DataServices() {
    // Sign-out: what this run wrote is folded into company.db without waiting on anyone.
    if (m_open && m_company)
        (void)db::checkpoint(*m_company, db::CheckpointMode::Passive);
}

core::Result<std::unique_ptr<DataServices>> DataServices::create(SessionContext& session,
                                                                 Prompter& prompter) {
    // From here on s owns whatever has opened, so an early return destroys it and closes those
    // connections. Its destructor checkpoints only once m_open has been set.
    std::unique_ptr<DataServices> s(new DataServices(session, prompter));
    // (1) in the documented order; a failure returns and the unique_ptr closes what opened.
    auto system = db::Database::openAlias(QString::fromUtf16(db::kAliasSystem));
    if (!system)
        return system.error();
    s->m_system = owned(std::move(system));
    auto lock = CompanyLock::shared(session.CurrentCompanyDir);
    // Only a Busy refusal stops sign-in. Any other lock failure, such as a directory that open()
    // rejects, goes on without a lock and lets openCompany report its own error.
    if (!lock && lock.error().code == core::ErrorCode::Busy)
        return lock.error();
    if (lock)
        s->m_companyLock = std::make_unique<CompanyLock>(std::move(*lock));
    auto company = db::Database::openCompany(session.CurrentCompanyDir);
    if (!company)
        return company.error();
    s->m_company = owned(std::move(company));
    // The rights store is bound to the company connection and must exist before readSharedRecords,
    // which asks it for the user's rights.
    s->m_rightsStore = std::make_unique<RightsStore>(*s->m_company);
    s->m_open = true;
    if (auto read = s->readSharedRecords(); !read)
        return read.error();
    // readSharedRecords has already derived the values from the old WorkDate. Resetting WorkDate
    // and refreshing again makes WorkDateText and the voucher prefixes follow today.
    session.resetWorkDate();
    RefreshDerivedSettings(session);
    // With n = 0 the pattern is the first 5 characters, "#,##0", and it is stored as the session's
    // AmountFormat.
    MakeAmountFormat(0, session);
    auto work = db::Database::openAlias(QString::fromUtf16(db::kAliasWork));
    if (!work)
        return work.error();
    s->m_work = owned(std::move(work));
    s->m_external = std::make_unique<ExternalLink>(ExternalLink::fromEngineConfig());
    return s;
}

core::Status DataServices::readSharedRecords() {
    // The reads run in order: company from the system database, then user and rights from the
    // company database, then the settings. On a failure, records already read keep their new
    // values.
    auto comp = db::CompanyStore(*m_system).find(m_session.CurrentCompanyId);
    if (!comp)
        return comp.error();
    m_companyRecord = *comp;
    auto user = UserStore(*m_company).find(m_session.CurrentUserId);
    if (!user)
        return user.error();
    m_userRecord = *user;
    auto rights = m_rightsStore->rightsOf(m_session.CurrentUserId);
    if (!rights)
        return rights.error();
    m_rights = *rights;
    return reloadSettings();
}

core::Status DataServices::reloadSettings() {
    auto settings = readCompanySettings(*m_company);
    // NotFound keeps whatever session.settings held before, the defaults on a first read, and
    // still refreshes the derived values.
    if (settings)
        m_session.settings = *settings;
    else if (settings.error().code != core::ErrorCode::NotFound)
        return settings.error(); // (2)
    RefreshDerivedSettings(m_session);
    return {};
}

RightsSource& DataServices::rightsSource() {
    return *m_rightsStore;
}

core::Result<db::Database*> DataServices::databaseOf(const QString& table) {
    // A name the catalogue lacks is Invalid. The Company scope leaves the switch to the return
    // below, together with any scope the switch does not list.
    const db::TableDef* def = db::findTable(table);
    if (!def)
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("unknown table %1").arg(table)};
    switch (def->scope) {
    case db::TableScope::System:
        return m_system.get();
    case db::TableScope::Work:
        return m_work.get();
    case db::TableScope::Company:
        break;
    }
    return m_company.get();
}

// --- Writing shared records ---

PostErrorAction DataServices::failed(const core::Error& error, PostErrorAction* action) {
    // The chosen action is both returned and, when the caller passed a pointer, written through
    // it.
    const PostErrorAction taken = HandlePostError(m_prompter, error); // (3)
    if (action)
        *action = taken;
    return taken;
}

core::Result<qint64> DataServices::insertRecord(const QString& table, QVariantMap row,
                                                PostErrorAction* action) {
    auto target = databaseOf(table);
    if (!target)
        return target.error();
    // The row is taken by value, so the stamps never touch the caller's map. setField replaces
    // stamp keys spelled in another letter case.
    stampNew(row, auditStampOf(m_session));
    auto inserted = (*target)->insert(table, row);
    if (!inserted)
        failed(inserted.error(), action);
    return inserted;
}

core::Status DataServices::updateRecord(const QString& table, QVariantMap values,
                                        const QVariantMap& where, PostErrorAction* action) {
    auto target = databaseOf(table);
    if (!target)
        return target.error();
    // Only the values get the change stamps; the where map is passed through untouched.
    stampChanged(values, auditStampOf(m_session));
    auto updated = (*target)->update(table, values, where);
    if (!updated)
        failed(updated.error(), action);
    return updated;
}

core::Status DataServices::deleteRecord(const QString& table, const QVariantMap& where) {
    auto target = databaseOf(table);
    if (!target)
        return target.error();
    // The table is resolved before asking, so an unknown table never prompts. A failed delete goes
    // through HandlePostError, but its action is not handed back.
    if (!ConfirmDelete(m_prompter)) // (4)
        return core::Error{core::ErrorCode::Cancelled,
                           QStringLiteral("delete from %1 declined").arg(table)};
    auto removed = (*target)->remove(table, where);
    if (!removed)
        failed(removed.error(), nullptr);
    return removed;
}

// --- Around a restore ---

core::Status DataServices::closeSharedTables() {
    // A second call does nothing. The records are dropped so callers cannot read values from a
    // company that a restore may replace.
    if (!m_open)
        return {};
    m_companyRecord.reset();
    m_userRecord.reset();
    m_rights.reset();
    m_company->sql().close(); // (5) the Database object stays, so references stay valid
    // The lock is released only after the connection has closed, so an exclusive taker never meets
    // this run's open connection.
    m_companyLock.reset();
    m_open = false;
    return {};
}

core::Status DataServices::reopenSharedTables() {
    if (m_open)
        return {};
    // The lock is taken before the connection reopens. While a restore still holds it exclusively,
    // this returns Busy and the connection stays closed.
    auto lock = CompanyLock::shared(m_company->directory());
    if (!lock)
        return lock.error();
    m_companyLock = std::make_unique<CompanyLock>(std::move(*lock));
    if (!m_company->sql().open())
        return db::sqlError(QStringLiteral("reopen ") + m_company->directory(),
                            m_company->sql().lastError());
    if (auto logged = db::useWriteAheadLog(*m_company); !logged) // a restored file may not be
        return logged;
    // m_open is set before the records are read, so a failed read still leaves the state Open.
    m_open = true;
    return readSharedRecords();
}

SharedTableHooks DataServices::sharedTableHooks() {
    // Both hooks capture this and must not be called after the services are destroyed.
    return SharedTableHooks{[this] { return closeSharedTables(); },
                            [this] { return reopenSharedTables(); }};
}

} // namespace shell
