#pragma once
// voucherlistpager.h: the rows of the voucher list page, read a window at a time. The list
// is never counted or read whole to be shown: it opens on its first page and grows a page
// at a time as the grid scrolls down (known() rows are known to exist, atEnd() once the last
// was read). Placing it on a voucher (after a save) finds the voucher's row by key, counting
// the rows before it on the index, and reads only the window around it; the rows before
// the window are read when the grid scrolls to them, next to rows already held through the
// number order, anywhere else by position.
//
//   VoucherListPager pager(store);
//   pager.open(filter, search);          // the first page
//   auto row = pager.locate("T", no);    // its row, with the window around it read
//   const VoucherListRow* r = pager.at(i);   // i < known()
//
// The window holds at most kMaxRows rows; reading past that drops the far end. Statements:
// voucherliststore.h.

#include <optional>

#include <QList>

#include "core/result.h"
#include "vouchers/voucherliststore.h"

namespace vouchers {

class VoucherListPager {
public:
    static constexpr int kPage = 100;     // rows read at once
    static constexpr int kMaxRows = 2000; // rows kept

    explicit VoucherListPager(VoucherListStore& store) : m_store(store) {}

    // Starts over on `filter` and `search` with their first page.
    core::Status open(const VoucherListFilter& filter, const SqlClause& search = {});
    int known() const { return m_known; }
    bool atEnd() const { return m_atEnd; }
    // Reads the page after the known rows.
    core::Status fetchMore();
    // Counts the list and reads its last page (the user asked for the end).
    core::Status toEnd();
    // The row at `row` (read now if it is not held); null past the known rows or when the
    // read fails (lastError() tells).
    const VoucherListRow* at(int row);
    // The row of the voucher with the window around it read; nullopt when it is not listed.
    core::Result<std::optional<int>> locate(const QString& notedef, const QString& noteno);
    const std::optional<core::Error>& lastError() const { return m_error; }
    // First row held and how many (for the tests and the bench).
    int heldFrom() const { return m_first; }
    int held() const { return static_cast<int>(m_rows.size()); }

private:
    core::Status load(int row);
    void trim(bool keepFront);
    // Takes `rows` as the window from row `first` on; `last` when nothing follows them.
    void hold(QList<VoucherListRow> rows, int first, bool last);

    VoucherListStore& m_store;
    VoucherListFilter m_filter;
    SqlClause m_search;
    int m_known = 0;
    bool m_atEnd = false;
    int m_first = 0; // row number of m_rows.front()
    QList<VoucherListRow> m_rows;
    std::optional<core::Error> m_error;
};

} // namespace vouchers
