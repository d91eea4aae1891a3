#pragma once
// accountrangesql.h: the SQL condition of an account range (core/accountrange.h), appended to
// a statement with its values bound, for every read that a ledger or statement bounds by
// account (postingreader.cpp, books/ledgerstore.cpp).

#include <QString>
#include <QVariantMap>

#include "core/accountrange.h"

namespace db {

// Appends " AND (...)" on the columns `prefix`num_1 / `prefix`num_2 (prefix "" or an alias
// with its dot, "c."), binding the values under names ending in `suffix` so that a statement
// can hold the condition twice. Nothing for an empty range.
void appendAccountRange(QString& sql, QVariantMap& binds, const core::AccountRange& range,
                        const QString& suffix = {}, const QString& prefix = {});

} // namespace db
