#pragma once
// voucherlinesmodel.h: the grid model of voucher lines (the voucher window's `edGrid`, and
// read-only in the template window). The lines belong to the logic: the model reads them
// through a source function and writes an edited line back through a setter (the voucher
// service's setLine), which may refuse it.
//
// Columns: 序號 noteseq, 借/貸 DC, 總帳 num_1, 明細 num_2, 科目名稱, 部門 deptno, 摘要 memo,
// 金額 Moneys, 專案 prjno.
// Invariants:
//   (1) data() formats only: account names come from a cache that refreshNames() fills
//       (after a reset and after each accepted edit), never from a look-up per cell.
//   (2) A cell is editable only when its column is in the editable set and a setter exists.
//   (3) An edit the setter refuses leaves the line as the logic holds it.

#include <functional>
#include <optional>

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>

#include "core/result.h"
#include "vouchers/voucher.h"

namespace shell {
struct SessionContext;
}

namespace vouchers {

class VoucherLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Seq, Side, Num1, Num2, Name, Dept, Memo, Amount, Project, ColumnCount };

    using Source = std::function<const QList<VoucherLine>&()>;
    using Setter = std::function<core::Status(int row, const VoucherLine& values)>;
    // The account's name, or an empty text when it does not exist.
    using NameLookup = std::function<QString(const QString& num_1, const QString& num_2)>;

    VoucherLinesModel(const shell::SessionContext& session, Source source, NameLookup names,
                      QObject* parent = nullptr);

    void setSetter(Setter setter) { m_setter = std::move(setter); }
    void setEditableColumns(QSet<int> columns);
    bool isEditableColumn(int column) const { return m_setter && m_editable.contains(column); }

    // Re-reads every line (after lines were added or removed by the logic).
    void reload();
    // Re-reads one line.
    void lineChanged(int row);
    QString nameOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The line with one cell changed from typed text; nullopt when the text is no value of
    // that column (an amount that is no number).
    static std::optional<VoucherLine> withCell(VoucherLine line, int column, const QString& text);

private:
    void refreshName(int row);

    const shell::SessionContext& m_session;
    Source m_source;
    NameLookup m_names;
    Setter m_setter;
    QSet<int> m_editable;
    QHash<QString, QString> m_nameCache; // "num_1/num_2" -> name
};

} // namespace vouchers
