#pragma once
// voucherlistmodel.h: the grid model of the voucher list page: one row per header of the
// list (voucherliststore.h), read a window at a time as the grid shows them and grown a page
// at a time as it scrolls down (voucherlistpager.h).
// Columns: the kind text, 傳票編號, 傳票日期 (display form), 作廢. Rows are coloured by kind:
// blue "D", green "C", red "T".
// Invariants: (1) data() formats only; the rows come from the pager, never from a look-up.
//   (2) A read that fails while the grid pages (scrolling, the end of the list, a row's
//       window) is shown through the prompter once, after the view's call has returned; the
//       list then stops growing until it is opened again. open() and locate() return theirs.

#include <memory>
#include <optional>

#include <QAbstractTableModel>

#include "core/result.h"
#include "vouchers/voucher.h"
#include "vouchers/voucherlistpager.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace vouchers {

class VoucherListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindText, NoteNo, NoteDate, Voided, ColumnCount };

    VoucherListModel(const shell::SessionContext& session, shell::Prompter& prompter,
                     QObject* parent = nullptr);

    // Shows the list of `filter` and `search` from its first row.
    core::Status open(VoucherListStore& store, const VoucherListFilter& filter,
                      const SqlClause& search);
    // The row of a voucher, its window read; nullopt when it is not listed.
    core::Result<std::optional<int>> locate(const QString& notedef, const QString& noteno);

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString kindOf(int row) const;
    QString numberOf(int row) const;
    // Makes `row` known and reads its window (the last row when past the end).
    void fetchUpTo(int row);

private:
    const VoucherListRow* rowAt(int row) const;
    // Tells the views about rows that became known since `before` rows were.
    void announce(int before);
    // (2): `read` when it failed.
    void reportFailure(const core::Status& read) const;

    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    mutable bool m_failed = false;
    std::unique_ptr<VoucherListPager> m_pager; // reading a row changes only what is held
};

} // namespace vouchers
