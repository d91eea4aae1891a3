#pragma once
// voucherliststore.h: the statements of the voucher list: the headers of a filter as a
// scrollable query for the list's grid model, and the row a voucher number has in it.
// Contract:
//   - The list is ordered by number, then kind; every value is bound; a search clause
//     (SearchConditionStore::filterClause on SearchTarget::Vouchers) only adds fixed names.
//   - The query is not read ahead: a QSqlQueryModel fetches its rows as the grid shows them,
//     so opening costs what the filter's range costs, not what the table holds.
// The filter rules: voucherlistfilter.h.

#include <QSqlQuery>
#include <QString>

#include "core/result.h"
#include "vouchers/searchconditionstore.h"
#include "vouchers/voucherlistfilter.h"

namespace db {
class Database;
}

namespace vouchers {

class VoucherListStore {
public:
    // Columns of headersQuery().
    enum Column { Notedef, Noteno, Notedate, Outcode, Cdate, Cuser, Udate, Uuser, ColumnCount };

    explicit VoucherListStore(db::Database& company) : m_db(company) {}

    core::Result<QSqlQuery> headersQuery(const VoucherListFilter& filter,
                                         const SqlClause& search = {});
    // How many listed headers come before the voucher (its row); nullopt when the voucher
    // is not in the list.
    core::Result<std::optional<int>> rowOf(const VoucherListFilter& filter, const SqlClause& search,
                                           const QString& notedef, const QString& noteno);

private:
    db::Database& m_db;
};

} // namespace vouchers
