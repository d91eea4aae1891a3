// archivelistmodel.cpp: rows of the "確認" page's list (contract in the header).
// Invariant: (1) a line the list cannot split still shows, as its name alone.

#include "admin/ui/archivelistmodel.h"

#include <QLocale>

#include "admin/dosdatetime.h"

namespace admin {

// Rebuilds every row from lines "<name>\t<DOS date-time>=<size>"; the reset brackets make attached
// views drop the old rows and read all new ones at once. Example: "A.DBF\t<n>=2048" gives name
// "A.DBF" and size 2048.
void ArchiveListModel::setLines(const QStringList& lines) {
    beginResetModel();
    m_rows.clear();
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        // The '=' is searched only after the tab, so an '=' in the name is not taken for the size
        // separator.
        const qsizetype eq = line.indexOf(u'=', tab + 1);
        // With no tab the whole line is the name, the size stays 0 and the date invalid (invariant
        // 1).
        Row row{tab < 0 ? line : line.left(tab), 0, {}};
        if (tab >= 0 && eq >= 0) {
            // A tail that is not a number gives 0.
            row.size = line.mid(eq + 1).toLongLong();
            // The text between tab and '=' is the stored DOS date-time; a value fromDosDateTime
            // rejects leaves the date invalid, which QLocale shows as an empty cell.
            if (const auto when = archive::fromDosDateTime(line.mid(tab + 1, eq - tab - 1).toInt()))
                row.date = when->date();
        }
        m_rows.append(row);
    }
    endResetModel();
}

int ArchiveListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ArchiveListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ArchiveListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == Size)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name:
        return row.name;
    case Size:
        // Rounded to whole kilobytes: 1536 bytes gives 1.5, shown as "2KB"; 511 bytes gives "0KB".
        return QStringLiteral("%1KB").arg(qRound64(double(row.size) / 1024.0));
    case Date:
        return QLocale().toString(row.date, QLocale::ShortFormat);
    }
    return {};
}

QVariant ArchiveListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return QStringLiteral("檔案名稱");
    case Size:
        return QStringLiteral("大小");
    case Date:
        return QStringLiteral("日期時間");
    }
    return {};
}

} // namespace admin
