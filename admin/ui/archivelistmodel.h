#pragma once
// archivelistmodel.h: the list of the backup window's "確認" page: one row per line of an
// archive's file-ID list, with the columns "檔案名稱", "大小" (kilobytes, to the nearest
// integer, right-aligned) and "日期時間" (the date of the stored DOS date-time).

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>

namespace admin {

class ArchiveListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Size, Date, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    // Lines "<name>\t<DOS date-time>=<size>" as ReadArchiveInfo gives them.
    void setLines(const QStringList& lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        QString name;
        qint64 size = 0;
        QDate date;
    };
    QList<Row> m_rows;
};

} // namespace admin
