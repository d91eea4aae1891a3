// templatelistmodel.cpp: display of the template list rows.
// Invariant: (1) the query's columns are those of TemplateStore::listQuery(): notedef,
// noteco, num_1, num_2, cdate, cuser, udate, uuser, CName1.

#include "vouchers/ui/templatelistmodel.h"

#include <QBrush>

#include "vouchers/ui/kindbuttons.h"
#include "vouchers/voucher.h"

namespace vouchers {

namespace {

enum QueryColumn { QNotedef, QNoteco, QNum1, QNum2, QCdate, QCuser, QUdate, QUuser, QName };

} // namespace

// A flat list: a valid parent has no children, so it gets no columns. The top level shows
// ColumnCount (5) view columns, not the nine the query holds.
int TemplateListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// This reads the raw notedef through the base class, which indexes the query's own columns.
// Calling the overridden data() instead would remap the column.
QString TemplateListModel::kindOf(int row) const {
    return QSqlQueryModel::data(QSqlQueryModel::index(row, QNotedef)).toString();
}

QString TemplateListModel::codeOf(int row) const {
    return QSqlQueryModel::data(QSqlQueryModel::index(row, QNoteco)).toString();
}

// The foreground colour comes from the row's kind, so every cell of a row shares one colour.
// Display text maps a view column onto a query column; for example Name (view 4) reads QName
// (query 8).
QVariant TemplateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    if (role == Qt::ForegroundRole)
        return QBrush(kindColour(kindOf(row)));
    if (role != Qt::DisplayRole)
        return {};
    auto field = [&](int column) {
        return QSqlQueryModel::data(QSqlQueryModel::index(row, column));
    };
    switch (index.column()) {
    case KindText: {
        const auto kind = kindFromCode(kindOf(row));
        // A notedef that kindFromCode does not recognise is shown as its raw code instead of a
        // kind name.
        return kind ? kindName(*kind) : kindOf(row);
    }
    case Code:
        return codeOf(row);
    case Num1:
        return field(QNum1);
    case Num2:
        return field(QNum2);
    case Name:
        return field(QName);
    }
    return {};
}

QVariant TemplateListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and every role other than display text are left to QSqlQueryModel.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QSqlQueryModel::headerData(section, orientation, role);
    switch (section) {
    case KindText:
        return QStringLiteral("傳票性質");
    case Code:
        return QStringLiteral("傳票代號");
    case Num1:
        return QStringLiteral("總帳科目");
    case Num2:
        return QStringLiteral("明細科目");
    case Name:
        return QStringLiteral("科目名稱");
    }
    return {};
}

} // namespace vouchers
