#pragma once
// rightsstore.h: the rights record of a user in the company table `Powr`, as the dispatcher
// reads it before every entry.
// Contract: rightsOf(user) gives the flags of the row whose `Id` is the user and whose `SID`
// is the accounting subsystem "Ac", both compared ignoring letter case; nullopt when no such
// row exists; an Error (the statement and the engine's text) when the table cannot be read.

#include <optional>

#include "shell/dispatcher.h"

namespace db {
class Database;
}

namespace shell {

class RightsStore : public RightsSource {
public:
    explicit RightsStore(db::Database& company) : m_db(company) {}

    core::Result<std::optional<Rights>> rightsOf(const QString& userId) override;

private:
    db::Database& m_db;
};

} // namespace shell
