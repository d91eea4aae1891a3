#pragma once
// budgetgridmodel.h: the grid of the budget window over a budgets::BudgetSheet: one row per
// account line, columns 科目代號, 明細科目, 科目名稱, the periods "01".."12" (editable) and 合計
// (the line's exact total). Amounts show with thousands separators and up to two decimals; an
// edited cell goes through BudgetSheet::setAmount(), whose refusal keeps the old amount.

#include <QAbstractTableModel>

namespace budgets {
class BudgetSheet;
}

namespace budgets::ui {

class BudgetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Account, Sub, Name, FirstPeriod, Total = FirstPeriod + 12, ColumnCount };

    explicit BudgetGridModel(BudgetSheet& sheet, QObject* parent = nullptr);

    // After the sheet's lines changed as a whole (open, add, remove).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    BudgetSheet& m_sheet;
};

} // namespace budgets::ui
