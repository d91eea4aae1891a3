// voucherlinesmodel.cpp: display and editing of voucher lines in a grid.
// Invariants: those of voucherlinesmodel.h.

#include "vouchers/ui/voucherlinesmodel.h"

#include "shell/amountformats.h"
#include "shell/sessioncontext.h"
#include "vouchers/linespec.h"

namespace vouchers {

namespace {

// Both numbers are trimmed and upper-cased before joining, so "ab " and "01" give the key "AB/01",
// the same key as "AB" and "01", and lines that differ only in spacing or case share one cached
// name.
QString nameKey(const QString& num_1, const QString& num_2) {
    return num_1.trimmed().toUpper() + u'/' + num_2.trimmed().toUpper();
}

} // namespace

VoucherLinesModel::VoucherLinesModel(const shell::SessionContext& session, Source source,
                                     NameLookup names, QObject* parent)
    : QAbstractTableModel(parent), m_session(session), m_source(std::move(source)),
      m_names(std::move(names)) {}

// Every cell is announced as changed, so the views ask again for flags() and show the new editable
// set; nothing is emitted with no rows because index(-1, ...) would be invalid.
void VoucherLinesModel::setEditableColumns(QSet<int> columns) {
    m_editable = std::move(columns);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// The cache is emptied first so that every name is looked up again, then filled row by row inside
// the reset so the views see full names when they re-read.
void VoucherLinesModel::reload() {
    beginResetModel();
    m_nameCache.clear();
    for (int row = 0; row < rowCount(); ++row)
        refreshName(row);
    endResetModel();
}

// Rows outside the source are ignored; otherwise the row's name is cached if its key is new, and
// the whole row is repainted.
void VoucherLinesModel::lineChanged(int row) {
    if (row < 0 || row >= rowCount())
        return;
    refreshName(row);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// An entry already in the cache is kept as it is; only reload() clears it. Without a lookup
// function, the name is cached as empty text.
void VoucherLinesModel::refreshName(int row) {
    const VoucherLine& line = m_source().at(row);
    const QString key = nameKey(line.num_1, line.num_2);
    if (!m_nameCache.contains(key))
        m_nameCache.insert(key, m_names ? m_names(line.num_1, line.num_2) : QString());
}

// Reads only the cache, never the lookup, so a row whose key was never refreshed shows an empty
// name.
QString VoucherLinesModel::nameOf(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    const VoucherLine& line = m_source().at(row);
    return m_nameCache.value(nameKey(line.num_1, line.num_2));
}

int VoucherLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_source().size());
}

int VoucherLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Rows past the source's current size give nothing, which covers a view that asks before a reset
// has reached it.
QVariant VoucherLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const VoucherLine& line = m_source().at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == Amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Seq:
        return line.noteseq;
    case Side:
        return line.DC;
    case Num1:
        return line.num_1;
    case Num2:
        return line.num_2;
    case Name:
        return nameOf(index.row());
    case Dept:
        return line.deptno;
    case Memo:
        return line.memo;
    case Amount:
        // The editor starts empty for a zero amount and from the plain number otherwise; the
        // display form is used only for showing.
        if (role == Qt::EditRole)
            return line.Moneys.isZero() ? QString() : line.Moneys.toPlainText();
        return shell::FormatAmountAsHeld(line.Moneys);
    case Project:
        return line.prjno;
    }
    return {};
}

// Every column but Memo is trimmed, so spaces typed in 摘要 are kept. Seq, Name and any other column
// give nullopt, so they can never be written.
std::optional<VoucherLine> VoucherLinesModel::withCell(VoucherLine line, int column,
                                                       const QString& text) {
    switch (column) {
    case Side:
        line.DC = sideFromTyped(text.trimmed());
        break;
    case Num1:
        line.num_1 = text.trimmed();
        break;
    case Num2:
        line.num_2 = text.trimmed();
        break;
    case Dept:
        line.deptno = text.trimmed();
        break;
    case Memo:
        line.memo = text;
        break;
    case Project:
        line.prjno = text.trimmed();
        break;
    case Amount: {
        // Blank text clears the amount to a zero Money instead of counting as a bad number; " 12 "
        // is parsed as "12".
        if (text.trimmed().isEmpty()) {
            line.Moneys = core::Money();
            break;
        }
        const auto amount = core::Money::fromText(text.trimmed());
        if (!amount)
            return std::nullopt;
        line.Moneys = *amount;
        break;
    }
    default:
        return std::nullopt;
    }
    return line;
}

// The edit is built on a copy of the line the logic holds, and the source is not changed here.
bool VoucherLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !isEditableColumn(index.column()))
        return false;
    const int row = index.row();
    const auto line = withCell(m_source().at(row), index.column(), value.toString());
    if (!line)
        return false;
    const bool accepted = m_setter(row, *line).ok(); // (3)
    // The row is re-read whether the setter accepted the edit or not, so a refused value is
    // replaced on screen by the logic's line.
    lineChanged(row);
    return accepted;
}

Qt::ItemFlags VoucherLinesModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be selected; only editability depends on the column and the setter.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isEditableColumn(index.column()))
        f |= Qt::ItemIsEditable; // (2)
    return f;
}

QVariant VoucherLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Seq:
        return QStringLiteral("序號");
    case Side:
        return QStringLiteral("借/貸");
    case Num1:
        return QStringLiteral("總帳");
    case Num2:
        return QStringLiteral("明細");
    case Name:
        return QStringLiteral("科目名稱");
    case Dept:
        return QStringLiteral("部門");
    case Memo:
        return QStringLiteral("摘要");
    case Amount:
        return QStringLiteral("金額");
    case Project:
        return QStringLiteral("專案");
    }
    return {};
}

} // namespace vouchers
