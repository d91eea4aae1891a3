#pragma once
// paramrulesstore.h: the one statement the accounting-parameter rules run: an account of the
// chart of accounts (`AcSBJD`) by its codes.
// Contract: accountOf() matches `num_1` and `num_2` without regard to letter case and gives
// the first such account (its sub-account code as stored and its `detail` flag); nullopt
// when there is none; an Error naming the statement when the table cannot be read.
// The rules: paramrules.h.

#include <optional>

#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace shell {

struct ParamAccount {
    QString num_2;
    bool detail = false;
};

core::Result<std::optional<ParamAccount>> accountOf(db::Database& company, const QString& num_1,
                                                    const QString& num_2);

} // namespace shell
