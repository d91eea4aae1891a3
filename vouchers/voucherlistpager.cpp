// voucherlistpager.cpp: the list page's window of rows (contract in voucherlistpager.h).
// Invariants:
//   (1) m_rows are the rows m_first .. m_first + size - 1 of the list, contiguous and in
//       list order, all below m_known; anything that cannot keep that (a jump, a failed
//       read) replaces or empties them.
//   (2) A row next to the held ones (within a page) is read through the voucher at the edge,
//       so reading on costs the rows read, whatever the position.
//   (3) m_known only grows until the next open(); m_atEnd says that m_known is the count.

#include "vouchers/voucherlistpager.h"

#include <algorithm>

namespace vouchers {

using Side = VoucherListStore::Side;

core::Status VoucherListPager::open(const VoucherListFilter& filter, const SqlClause& search) {
    m_filter = filter;
    m_search = search;
    m_rows.clear();
    m_first = m_known = 0;
    m_atEnd = false;
    m_error.reset();
    return fetchMore();
}

void VoucherListPager::hold(QList<VoucherListRow> rows, int first, bool last) {
    m_rows = std::move(rows);
    m_first = first;
    m_known = std::max(m_known, m_first + held());
    if (last)
        m_atEnd = true;
}

core::Status VoucherListPager::fetchMore() {
    if (m_atEnd)
        return {};
    if (m_known == 0) {
        auto page = m_store.rowsAt(m_filter, m_search, 0, kPage);
        if (!page)
            return page.error();
        const bool last = page->size() < kPage;
        hold(std::move(*page), 0, last);
        return {};
    }
    if (!at(m_known - 1)) // the window now ends with the last known row
        return m_error ? *m_error : core::Error{core::ErrorCode::Failed, QStringLiteral("list")};
    return load(m_known);
}

core::Status VoucherListPager::toEnd() {
    if (m_atEnd)
        return {};
    auto count = m_store.count(m_filter, m_search);
    if (!count)
        return count.error();
    const int first = std::max(0, *count - kPage);
    auto page = m_store.rowsAt(m_filter, m_search, first, kPage);
    if (!page)
        return page.error();
    hold(std::move(*page), first, true);
    m_known = m_first + held();
    return {};
}

const VoucherListRow* VoucherListPager::at(int row) {
    if (row < 0 || row >= m_known)
        return nullptr;
    if (row < m_first || row >= m_first + held()) {
        if (auto loaded = load(row); !loaded) {
            m_error = loaded.error();
            return nullptr;
        }
        if (row < m_first || row >= m_first + held())
            return nullptr; // the list shrank under us (another workstation deleted)
    }
    return &m_rows[row - m_first];
}

core::Status VoucherListPager::load(int row) {
    const int end = m_first + held();
    if (!m_rows.isEmpty() && row >= end && row < end + kPage) { // (2)
        const VoucherListRow& last = m_rows.back();
        auto more = m_store.rows(m_filter, m_search, Side::After, last.notedef, last.noteno, kPage);
        if (!more)
            return more.error();
        const bool lastPage = more->size() < kPage;
        m_rows.append(*more);
        m_known = std::max(m_known, m_first + held());
        if (lastPage)
            m_atEnd = true;
        trim(false);
        return {};
    }
    if (!m_rows.isEmpty() && row < m_first && row >= m_first - kPage) {
        const VoucherListRow& first = m_rows.front();
        auto more =
            m_store.rows(m_filter, m_search, Side::Before, first.notedef, first.noteno, kPage);
        if (!more)
            return more.error();
        m_rows = *more + m_rows;
        m_first -= static_cast<int>(more->size());
        trim(true);
        return {};
    }
    m_rows.clear(); // (1) a jump
    const int first = std::max(0, row - kPage / 2);
    auto page = m_store.rowsAt(m_filter, m_search, first, kPage);
    if (!page)
        return page.error();
    const bool last = page->size() < kPage;
    hold(std::move(*page), first, last);
    return {};
}

void VoucherListPager::trim(bool keepFront) {
    const int excess = held() - kMaxRows;
    if (excess <= 0)
        return;
    if (keepFront) {
        m_rows.remove(kMaxRows, excess);
    } else {
        m_rows.remove(0, excess);
        m_first += excess;
    }
}

core::Result<std::optional<int>> VoucherListPager::locate(const QString& notedef,
                                                          const QString& noteno) {
    auto row = m_store.rowOf(m_filter, m_search, notedef, noteno);
    if (!row || !*row)
        return row;
    auto before = m_store.rows(m_filter, m_search, Side::Before, notedef, noteno, kPage / 2);
    if (!before)
        return before.error();
    auto from = m_store.rows(m_filter, m_search, Side::From, notedef, noteno, kPage / 2);
    if (!from)
        return from.error();
    const bool last = from->size() < kPage / 2;
    hold(*before + *from, **row - static_cast<int>(before->size()), last);
    return row;
}

} // namespace vouchers
