// rightsstore.cpp: the one statement that reads a user's rights record.
// Invariants:
//   (1) User and subsystem compare ignoring letter case; the first row in `Id` order wins, as
//       a look-up on the ordered table would find it.
//   (2) A logical field is set only when its stored value is non-zero.
// The decisions taken on the flags: dispatcher.cpp.

#include "shell/rightsstore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace shell {

namespace {

constexpr auto kRightsOfUser =
    "SELECT PF, PU, PR, PQ, PC, PM FROM Powr "
    "WHERE upper(Id) = upper(:id) AND upper(SID) = upper(:sid) ORDER BY Id LIMIT 1";
constexpr auto kAccountingSubsystem = "Ac";

} // namespace

core::Result<std::optional<Rights>> RightsStore::rightsOf(const QString& userId) {
    auto query = m_db.exec(QString::fromLatin1(kRightsOfUser),
                           {{QStringLiteral("id"), userId},
                            {QStringLiteral("sid"), QString::fromLatin1(kAccountingSubsystem)}});
    if (!query)
        return query.error();
    if (!query->next())
        return std::optional<Rights>{};
    const auto flag = [&](int column) { return query->value(column).toInt() != 0; }; // (2)
    Rights rights;
    rights.PF = flag(0);
    rights.PU = flag(1);
    rights.PR = flag(2);
    rights.PQ = flag(3);
    rights.PC = flag(4);
    rights.PM = flag(5);
    return std::optional<Rights>{rights};
}

} // namespace shell
