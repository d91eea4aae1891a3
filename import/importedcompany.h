#pragma once
// importedcompany.h: the company an import has just registered, opened with its settings so
// that its ledger can be compared with its vouchers and rebuilt (ledgerdrift.h).

#include <memory>

#include <QDate>
#include <QString>

#include "core/result.h"
#include "db/database.h"
#include "import/ledgerdrift.h"
#include "shell/sessioncontext.h"

namespace db {
class EngineConfig;
}

namespace paradox {

class ImportedCompany {
public:
    // The registered company `id` of the installation of `config`, its settings read.
    static core::Result<ImportedCompany> open(const db::EngineConfig& config, const QString& id,
                                              QDate today);

    db::Database& database() { return m_db; }
    const shell::SessionContext& session() const { return *m_session; }

    core::Result<LedgerDrift> compare() { return compareLedger(m_db, *m_session); }

private:
    ImportedCompany(db::Database db, std::unique_ptr<shell::SessionContext> session)
        : m_db(std::move(db)), m_session(std::move(session)) {}
    db::Database m_db;
    std::unique_ptr<shell::SessionContext> m_session;
};

} // namespace paradox
