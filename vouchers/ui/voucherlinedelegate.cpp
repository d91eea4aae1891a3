// voucherlinedelegate.cpp: editors of the voucher line grid.
// Invariant: (1) an editor writes its text to the model only through setModelData, so the
// model's setter (the voucher service) judges every value.

#include "vouchers/ui/voucherlinedelegate.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPersistentModelIndex>

#include "vouchers/ui/voucherlinesmodel.h"
#include "vouchers/voucher.h"

namespace vouchers {

namespace {

// "…" drawn in the editor's text colour: a line edit's action shows only its icon.
QIcon ellipsisIcon(const QWidget* editor) {
    const qreal ratio = editor->devicePixelRatioF();
    const int side = editor->fontMetrics().height();
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = editor->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(editor->palette().color(QPalette::Text));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("…"));
    return QIcon(pixmap);
}

} // namespace

bool VoucherLineDelegate::hasEllipsis(int column) {
    using M = VoucherLinesModel;
    return column == M::Num1 || column == M::Num2 || column == M::Name || column == M::Dept ||
           column == M::Amount || column == M::Project;
}

QWidget* VoucherLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    if (index.column() == VoucherLinesModel::Side) {
        auto* box = new QComboBox(parent);
        box->addItems({debitText(), creditText()});
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (hasEllipsis(index.column())) {
        QAction* more = edit->addAction(ellipsisIcon(edit), QLineEdit::TrailingPosition);
        more->setText(QStringLiteral("…"));
        more->setObjectName(QStringLiteral("ellipsis"));
        const QPersistentModelIndex at(index);
        auto* self = const_cast<VoucherLineDelegate*>(this);
        connect(more, &QAction::triggered, self, [self, at] {
            if (at.isValid())
                emit self->ellipsisClicked(at);
        });
    }
    return edit;
}

void VoucherLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void VoucherLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // Unchanged text is not written back: the setter would run its checks for nothing.
        if (edit->text() != index.data(Qt::EditRole).toString())
            model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace vouchers
