#pragma once
// textrowsmodel.h: a read-only grid model over rows of texts that a maintenance window's
// logic already holds (companies, users, bank accounts): the window gives the column
// captions once and the rows after every load.
//     auto* model = new TextRowsModel({"公司代號", "公司名稱"}, this);
//     model->setRows(rows);

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace admin::ui {

class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextRowsModel(QStringList headers, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};

} // namespace admin::ui
