#pragma once
// templatelistmodel.h: the grid model of the template window's list page: 傳票性質 (the
// kind's name), 傳票代號 noteco, num_1, num_2 and the cash account's name CName1, rows
// coloured by kind. Rows come from TemplateStore::listQuery(); data() formats only.

#include <QSqlQueryModel>

namespace vouchers {

class TemplateListModel : public QSqlQueryModel {
    Q_OBJECT
public:
    enum Column { KindText, Code, Num1, Num2, Name, ColumnCount };

    using QSqlQueryModel::QSqlQueryModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString kindOf(int row) const;
    QString codeOf(int row) const;
};

} // namespace vouchers
