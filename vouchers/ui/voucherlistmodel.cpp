// voucherlistmodel.cpp: display of the voucher list rows.
// Invariants: those of voucherlistmodel.h.

#include "vouchers/ui/voucherlistmodel.h"

#include <algorithm>

#include <QBrush>

#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "vouchers/ui/kindbuttons.h"
#include "vouchers/voucherliststore.h"

namespace vouchers {

// The model starts with no pager, so until open() it reports zero rows and nothing to fetch.
VoucherListModel::VoucherListModel(const shell::SessionContext& session, shell::Prompter& prompter,
                                   QObject* parent)
    : QAbstractTableModel(parent), m_session(session), m_prompter(prompter) {}

core::Status VoucherListModel::open(VoucherListStore& store, const VoucherListFilter& filter,
                                    const SqlClause& search) {
    // A new pager is made for each open() inside the reset, so the views drop every old row.
    // Clearing m_failed lets a list that stopped after a failed read grow again.
    beginResetModel();
    m_pager = std::make_unique<VoucherListPager>(store);
    m_failed = false;
    auto opened = m_pager->open(filter, search);
    endResetModel();
    return opened;
}

// Without an open list the answer is "not listed", not an error. Rows the pager learns while it
// searches are announced afterwards.
core::Result<std::optional<int>> VoucherListModel::locate(const QString& notedef,
                                                          const QString& noteno) {
    if (!m_pager)
        return std::optional<int>();
    const int before = m_pager->known();
    auto row = m_pager->locate(notedef, noteno);
    announce(before);
    return row;
}

// A read that succeeded, or a failure after the first one, is ignored. m_failed is mutable because
// rowAt() and data() are const.
void VoucherListModel::reportFailure(const core::Status& read) const {
    if (read || m_failed)
        return;
    m_failed = true;
    // Not from inside the view's own call (a paint or a layout): after it has returned.
    QMetaObject::invokeMethod(
        const_cast<VoucherListModel*>(this),
        [this, text = read.error().detail] { m_prompter.error(text); }, Qt::QueuedConnection);
}

// With 50 rows known before and 100 now, rows 50 to 99 are announced as inserted.
void VoucherListModel::announce(int before) {
    if (m_pager->known() <= before)
        return;
    beginInsertRows({}, before, m_pager->known() - 1);
    endInsertRows();
}

int VoucherListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_pager ? 0 : m_pager->known();
}

// After a failure the list stops growing until open() is called again.
bool VoucherListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_pager && !m_pager->atEnd() && !m_failed;
}

void VoucherListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    const int before = m_pager->known();
    reportFailure(m_pager->fetchMore());
    announce(before);
}

const VoucherListRow* VoucherListModel::rowAt(int row) const {
    if (!m_pager)
        return nullptr;
    const VoucherListRow* r = m_pager->at(row);
    if (!r && m_pager->lastError())
        reportFailure(*m_pager->lastError());
    return r;
}

int VoucherListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString VoucherListModel::kindOf(int row) const {
    const VoucherListRow* r = rowAt(row);
    return r ? r->notedef : QString();
}

QString VoucherListModel::numberOf(int row) const {
    const VoucherListRow* r = rowAt(row);
    return r ? r->noteno : QString();
}

// When the target lies at least kPage rows past those known, the pager jumps to the end and counts
// the rows, instead of reading page after page. Otherwise pages are fetched until the row is
// known, the list ends, or a read fails.
void VoucherListModel::fetchUpTo(int row) {
    if (!m_pager)
        return;
    const int before = m_pager->known();
    core::Status read;
    if (row >= before + VoucherListPager::kPage) // far ahead: the end, counted
        read = m_pager->toEnd();
    while (read && row >= m_pager->known() && !m_pager->atEnd() && !m_failed)
        read = m_pager->fetchMore();
    reportFailure(read);
    announce(before);
    (void)rowAt(std::min(row, rowCount() - 1));
}

QVariant VoucherListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role != Qt::ForegroundRole && role != Qt::DisplayRole)
        return {};
    // A row the pager cannot give shows as empty, and rowAt() reports why once.
    const VoucherListRow* row = rowAt(index.row());
    if (!row)
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(kindColour(row->notedef));
    switch (index.column()) {
    case KindText: {
        const auto kind = kindFromCode(row->notedef);
        // A kind code that kindFromCode() does not know is shown as it is stored.
        return kind ? kindName(*kind) : row->notedef;
    }
    case NoteNo:
        return row->noteno;
    case NoteDate:
        return shell::FormatStoredDate(row->notedate, m_session);
    case Voided:
        return row->voided ? QStringLiteral("作廢") : QString();
    }
    return {};
}

QVariant VoucherListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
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
