// readonlygrid.cpp: the shared settings of the read-only grids.

#include "accounts/ui/readonlygrid.h"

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
    return grid;
}

} // namespace accounts::ui
