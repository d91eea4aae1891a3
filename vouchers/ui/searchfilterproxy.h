#pragma once
// searchfilterproxy.h: a proxy that shows only the rows of a list whose key is one of a
// search's keys (SearchFilter::Kind::Keys: voucher numbers, template codes). Any other
// filter kind shows every row: a list filtered by terms adds
// SearchConditionStore::filterClause() to its own query instead.
//     proxy->setSourceModel(headers);
//     connect(query, &TfrmQuery::applied, proxy, [proxy](const SearchFilter& f) {
//         proxy->setSearchFilter(f, HeaderModel::NoteNo); });

#include <QSortFilterProxyModel>

#include "vouchers/searchcondition.h"

namespace vouchers {

class SearchFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Applies `filter` on the key in `keyColumn` of the source rows (Qt::DisplayRole text).
    void setSearchFilter(const SearchFilter& filter, int keyColumn);
    const SearchFilter& searchFilter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    SearchFilter m_filter;
    int m_keyColumn = 0;
};

} // namespace vouchers
