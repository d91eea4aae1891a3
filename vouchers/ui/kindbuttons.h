#pragma once
// kindbuttons.h: a row of three exclusive tabs for the voucher kinds, in the documented
// order 現金收入傳票 / 現金支出傳票 / 轉帳傳票, that can also show no kind at all (the voucher
// window's filter tabs and kind tabs, the template window's kind); and the colours of the
// kinds in lists (blue "D", green "C", red "T").

#include <optional>

#include <QColor>
#include <QWidget>

#include "vouchers/voucher.h"

class QAbstractButton;
class QButtonGroup;

namespace vouchers {

// Blue for "D", green for "C", red for "T"; invalid for anything else.
QColor kindColour(const QString& notedef);

// The kinds in tab order.
const QList<VoucherKind>& kindOrder();

class KindButtons : public QWidget {
    Q_OBJECT
public:
    explicit KindButtons(QWidget* parent = nullptr);

    std::optional<VoucherKind> kind() const;
    // Shows `kind` as chosen (nullopt: none) without emitting chosen().
    void setKind(std::optional<VoucherKind> kind);
    QAbstractButton* button(VoucherKind kind) const;

signals:
    // A click by the user.
    void chosen(vouchers::VoucherKind kind);

private:
    QButtonGroup* m_group;
};

} // namespace vouchers
