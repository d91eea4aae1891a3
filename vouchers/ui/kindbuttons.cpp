// kindbuttons.cpp: the kind tabs and the kind colours.
// Invariant: (1) at most one kind is checked; setKind() never emits chosen().

#include "vouchers/ui/kindbuttons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace vouchers {

// An unknown or empty code gives an invalid QColor.
QColor kindColour(const QString& notedef) {
    const auto kind = kindFromCode(notedef);
    if (!kind)
        return {};
    switch (*kind) {
    case VoucherKind::Receipt:
        return QColor(Qt::blue);
    case VoucherKind::Payment:
        return QColor(Qt::darkGreen);
    case VoucherKind::Transfer:
        return QColor(Qt::red);
    }
    // Reached only when the kind holds a value outside the three enumerators.
    return {};
}

// Built once; the constructor adds the tabs in this order.
const QList<VoucherKind>& kindOrder() {
    static const QList<VoucherKind> order{VoucherKind::Receipt, VoucherKind::Payment,
                                          VoucherKind::Transfer};
    return order;
}

// Each button's id is its kind's enum value, which is how kind() and button() map ids back to
// kinds. Its object name is "kind" followed by the kind's code.
KindButtons::KindButtons(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (VoucherKind kind : kindOrder()) {
        auto* b = new QPushButton(kindName(kind), this);
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("kind") + kindCode(kind));
        m_group->addButton(b, int(kind));
        layout->addWidget(b);
    }
    layout->addStretch();
    // idClicked comes from clicks, not from setChecked, which is why setKind() stays silent.
    connect(m_group, &QButtonGroup::idClicked, this,
            [this](int id) { emit chosen(static_cast<VoucherKind>(id)); });
}

// checkedId() is -1 when no button is checked, and that gives nullopt.
std::optional<VoucherKind> KindButtons::kind() const {
    const int id = m_group->checkedId();
    if (id < 0)
        return std::nullopt;
    return static_cast<VoucherKind>(id);
}

// Unchecks every button, then checks the requested one; with nullopt all stay unchecked. Turning
// exclusivity back on keeps at most one button checked.
void KindButtons::setKind(std::optional<VoucherKind> kind) {
    m_group->setExclusive(false); // an exclusive group cannot uncheck its checked button
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    if (kind)
        m_group->button(int(*kind))->setChecked(true);
    m_group->setExclusive(true);
}

QAbstractButton* KindButtons::button(VoucherKind kind) const {
    return m_group->button(int(kind));
}

} // namespace vouchers
