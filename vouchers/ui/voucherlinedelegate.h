#pragma once
// voucherlinedelegate.h: the editors of the voucher line grid: the 借/貸 cell picks from
// "借" and "貸"; the account, sub-account, department, amount and project cells are text
// boxes with an ellipsis button, whose click is reported with ellipsisClicked(). The window
// decides what the button does (pickers, the offsetting notice).

#include <QStyledItemDelegate>

namespace vouchers {

class VoucherLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    static bool hasEllipsis(int column);

signals:
    void ellipsisClicked(const QModelIndex& index);
};

} // namespace vouchers
