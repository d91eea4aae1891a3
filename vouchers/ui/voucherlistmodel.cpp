// voucherlistmodel.cpp: display of the voucher list rows.
// Invariants: those of voucherlistmodel.h.

#include "vouchers/ui/voucherlistmodel.h"

#include <QBrush>

#include "shell/displaydates.h"
#include "vouchers/ui/kindbuttons.h"
#include "vouchers/voucherliststore.h"

namespace vouchers {

namespace {

using Store = VoucherListStore;

} // namespace

VoucherListModel::VoucherListModel(const shell::SessionContext& session, QObject* parent)
    : QSqlQueryModel(parent), m_session(session) {}

int VoucherListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString VoucherListModel::kindOf(int row) const {
    return QSqlQueryModel::data(QSqlQueryModel::index(row, Store::Notedef)).toString();
}

QString VoucherListModel::numberOf(int row) const {
    return QSqlQueryModel::data(QSqlQueryModel::index(row, Store::Noteno)).toString();
}

void VoucherListModel::fetchUpTo(int row) {
    while (rowCount() <= row && canFetchMore())
        fetchMore();
}

QVariant VoucherListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    if (role == Qt::ForegroundRole)
        return QBrush(kindColour(kindOf(row)));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case KindText: {
        const auto kind = kindFromCode(kindOf(row));
        return kind ? kindName(*kind) : kindOf(row);
    }
    case NoteNo:
        return numberOf(row);
    case NoteDate:
        return shell::FormatStoredDate(
            QSqlQueryModel::data(QSqlQueryModel::index(row, Store::Notedate)).toString(),
            m_session);
    case Voided:
        return QSqlQueryModel::data(QSqlQueryModel::index(row, Store::Outcode)).toInt() != 0
                   ? QStringLiteral("作廢")
                   : QString();
    }
    return {};
}

QVariant VoucherListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QSqlQueryModel::headerData(section, orientation, role);
    switch (section) {
    case KindText:
        return QStringLiteral("傳票性質");
    case NoteNo:
        return QStringLiteral("傳票編號");
    case NoteDate:
        return QStringLiteral("傳票日期");
    case Voided:
        return QStringLiteral("作廢");
    }
    return {};
}

} // namespace vouchers
