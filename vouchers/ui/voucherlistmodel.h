#pragma once
// voucherlistmodel.h: the grid model of the voucher list page: one row per header of the
// list's query (voucherliststore.h), fetched as the grid scrolls.
// Columns: the kind text, 傳票編號, 傳票日期 (display form), 作廢. Rows are coloured by kind:
// blue "D", green "C", red "T".
// Invariant: (1) data() formats only; the rows come from the query, never from a look-up.

#include <QSqlQueryModel>

#include "vouchers/voucher.h"

namespace shell {
struct SessionContext;
}

namespace vouchers {

class VoucherListModel : public QSqlQueryModel {
    Q_OBJECT
public:
    enum Column { KindText, NoteNo, NoteDate, Voided, ColumnCount };

    VoucherListModel(const shell::SessionContext& session, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString kindOf(int row) const;
    QString numberOf(int row) const;
    // Fetches rows until `row` is loaded (positioning on a saved voucher).
    void fetchUpTo(int row);

private:
    const shell::SessionContext& m_session;
};

} // namespace vouchers
