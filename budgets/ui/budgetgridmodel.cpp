// budgetgridmodel.cpp: the budget grid's model (contract in budgetgridmodel.h).
// Invariant: (1) the model holds no amounts of its own: every read goes to the sheet, so the
// total column is always the sheet's exact sum.

#include "budgets/ui/budgetgridmodel.h"

#include "budgets/budgetsheet.h"
#include "shell/amountformats.h"

namespace budgets::ui {

namespace {

constexpr int kShownDecimals = 2;

// An amount whose units are an exact multiple of kUnitsPerOne shows with no decimals; any other
// amount shows with kShownDecimals.
QString amountText(core::Money amount) {
    // Whole amounts without decimals, others with up to two.
    const bool whole = amount.units() % core::Money::kUnitsPerOne == 0;
    return shell::FormatAmountDigits(amount, whole ? 0 : kShownDecimals);
}

} // namespace

BudgetGridModel::BudgetGridModel(BudgetSheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet) {}

// A reset with nothing in between is enough, because the model holds no data: views simply read
// everything from the sheet again.
void BudgetGridModel::reload() {
    beginResetModel();
    endResetModel();
}

int BudgetGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_sheet.lines().size());
}

int BudgetGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BudgetGridModel::data(const QModelIndex& index, int role) const {
    // Rows beyond the sheet's current lines give an empty value instead of indexing past the list.
    if (!index.isValid() || index.row() >= m_sheet.lines().size())
        return {};
    const BudgetLine& line = m_sheet.lines()[index.row()];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column >= FirstPeriod ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Only period cells give an edit value, the plain text of the amount; Total stays read-only.
    if (role == Qt::EditRole && column >= FirstPeriod && column < Total)
        return line.amounts[column - FirstPeriod].toPlainText();
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case Account:
        return line.num_1;
    case Sub:
        return line.num_2;
    case Name:
        return line.CName;
    case Total:
        return amountText(line.total()); // (1)
    default:
        // This branch covers the period columns. Subtracting FirstPeriod gives the zero-based
        // month: column 3 reads amounts[0], period "01".
        return amountText(line.amounts[column - FirstPeriod]);
    }
}

bool BudgetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() < FirstPeriod || index.column() >= Total)
        return false;
    // setAmount() takes a 1-based period: column FirstPeriod (3) becomes period 1. On refusal
    // nothing is signalled, and the old amount stays.
    if (!m_sheet.setAmount(index.row(), index.column() - FirstPeriod + 1, value.toString()))
        return false;
    emit dataChanged(index, index);
    // The row's total depends on every period, so its cell is refreshed together with the edited
    // one.
    const QModelIndex total = this->index(index.row(), Total);
    emit dataChanged(total, total);
    return true;
}

// Only the twelve period columns are editable; the code, name and total columns are not.
Qt::ItemFlags BudgetGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() >= FirstPeriod && index.column() < Total)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant BudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Account:
        return QStringLiteral("科目代號");
    case Sub:
        return QStringLiteral("明細科目");
    case Name:
        return QStringLiteral("科目名稱");
    case Total:
        return QStringLiteral("合計");
    default:
        // The period columns are titled by periodText() of 1..12.
        return periodText(section - FirstPeriod + 1);
    }
}

} // namespace budgets::ui
