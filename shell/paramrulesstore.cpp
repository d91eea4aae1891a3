// paramrulesstore.cpp: the account look-up of the accounting-parameter rules.
// Invariant: (1) codes are bound and compared as upper() of both sides, which the catalogue's
// AcSBJD_num_1_ci index serves.

#include "shell/paramrulesstore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace shell {

namespace {

constexpr auto kAccountByCodes = "SELECT num_2, detail FROM AcSBJD "
                                 "WHERE upper(num_1) = upper(:num_1) "
                                 "AND upper(num_2) = upper(:num_2) "
                                 "ORDER BY num_0, num_1, num_2 LIMIT 1";

} // namespace

core::Result<std::optional<ParamAccount>> accountOf(db::Database& company, const QString& num_1,
                                                    const QString& num_2) {
    auto q = company.exec(QString::fromLatin1(kAccountByCodes),
                          {{QStringLiteral("num_1"), num_1}, {QStringLiteral("num_2"), num_2}});
    if (!q)
        return q.error();
    if (!q->next())
        return std::optional<ParamAccount>();
    return std::optional<ParamAccount>(
        ParamAccount{q->value(0).toString(), q->value(1).toInt() != 0});
}

} // namespace shell
