// readonlygrid.cpp: the shared settings of the read-only grids.

#include "accounts/ui/readonlygrid.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QString>
#include <QTableView>

#include "shell/ui/windowplacement.h"

namespace accounts::ui {

QTableView* readOnlyGrid(QAbstractItemModel* model, QWidget* parent, const QString& windowKey) {
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    if (!windowKey.isEmpty())
        shell::rememberColumnWidths(grid->horizontalHeader(), windowKey);
    // The first rows set the columns to what they hold (names whole, not cut), within reason;
    // the widths the user chose come back after that.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, windowKey] {
        if (grid->property("columnsFitted").toBool() || grid->model()->rowCount() == 0)
            return;
        grid->setProperty("columnsFitted", true);
        constexpr int kWidestColumn = 360;
        QHeaderView* header = grid->horizontalHeader();
        for (int column = 0; column + 1 < header->count(); ++column) {
            grid->resizeColumnToContents(column);
            const int fit = std::max(header->sectionSize(column), header->sectionSizeHint(column));
            header->resizeSection(column, std::min(fit, kWidestColumn));
        }
        if (!windowKey.isEmpty())
            shell::restoreColumnWidths(header, windowKey);
    });
    // A model names its columns after the reset that fitted them: a column is widened to its
    // caption then, never cut to "目層級".
    QObject::connect(
        model, &QAbstractItemModel::headerDataChanged, grid,
        [grid](Qt::Orientation orientation, int first, int last) {
            QHeaderView* header = grid->horizontalHeader();
            if (orientation != Qt::Horizontal)
                return;
            for (int column = first; column <= last && column < header->count(); ++column)
                header->resizeSection(
                    column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
        });
    return grid;
}

} // namespace accounts::ui
