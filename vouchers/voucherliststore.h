#pragma once
// voucherliststore.h: the statements of the voucher list: the headers of a filter (as a
// scrollable query, or as a window of rows next to a voucher or at a position), how many
// there are, and the row a voucher has among them.
// Contract:
//   - The list is ordered by number, then kind; every value is bound; a search clause
//     (SearchConditionStore::filterClause on SearchTarget::Vouchers) only adds fixed names.
//   - A filter without a real date bound (the list's "everything") has no date condition at
//     all. Rows are read by walking the list index (number, kind, date) in list order, so
//     rows() reads only the rows it returns and the ones the filter skips on the index.
//   - rowOf() finds the voucher by its key and counts the rows before it on the index,
//     without reading a header.
// The filter rules: voucherlistfilter.h. The list page's window of rows: voucherlistpager.h.

#include <QList>
#include <QSqlQuery>
#include <QString>

#include "core/result.h"
#include "vouchers/searchconditionstore.h"
#include "vouchers/voucherlistfilter.h"

namespace db {
class Database;
}

namespace vouchers {

// One row of the list: what the list page shows of a header.
struct VoucherListRow {
    QString notedef;
    QString noteno;
    QString notedate;
    bool voided = false;
    friend bool operator==(const VoucherListRow&, const VoucherListRow&) = default;
};

class VoucherListStore {
public:
    // Columns of headersQuery().
    enum Column { Notedef, Noteno, Notedate, Outcode, Cdate, Cuser, Udate, Uuser, ColumnCount };
    // Which rows rows() reads, seen from the voucher (notedef, noteno) it is given.
    enum class Side {
        Before, // the `limit` rows just before it, returned in list order
        From,   // it (when listed) and the rows after it
        After,  // the rows after it
    };

    explicit VoucherListStore(db::Database& company) : m_db(company) {}

    core::Result<QSqlQuery> headersQuery(const VoucherListFilter& filter,
                                         const SqlClause& search = {});
    // How many headers the list holds.
    core::Result<int> count(const VoucherListFilter& filter, const SqlClause& search = {});
    // How many listed headers come before the voucher (its row); nullopt when the voucher
    // is not in the list.
    core::Result<std::optional<int>> rowOf(const VoucherListFilter& filter, const SqlClause& search,
                                           const QString& notedef, const QString& noteno);
    core::Result<QList<VoucherListRow>> rows(const VoucherListFilter& filter,
                                             const SqlClause& search, Side side,
                                             const QString& notedef, const QString& noteno,
                                             int limit);
    // `limit` rows from row `first` on (a jump: the rows before it are stepped over).
    core::Result<QList<VoucherListRow>> rowsAt(const VoucherListFilter& filter,
                                               const SqlClause& search, int first, int limit);

private:
    db::Database& m_db;
};

} // namespace vouchers
