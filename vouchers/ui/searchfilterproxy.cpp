// searchfilterproxy.cpp: row filtering of a list by the keys a search found.
// Invariant: with no key filter every source row shows (a search that found nothing shows
// the whole list again). Keys compare as stored text, without trailing blanks.

#include "vouchers/ui/searchfilterproxy.h"

namespace vouchers {

void SearchFilterProxy::setSearchFilter(const SearchFilter& filter, int keyColumn) {
    m_filter = filter;
    m_keyColumn = keyColumn;
    invalidateRowsFilter();
}

bool SearchFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_filter.kind != SearchFilter::Kind::Keys)
        return true;
    const QModelIndex key = sourceModel()->index(sourceRow, m_keyColumn, sourceParent);
    QString text = key.data().toString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return m_filter.acceptsKey(text);
}

} // namespace vouchers
