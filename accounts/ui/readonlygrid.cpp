// readonlygrid.cpp: the shared settings of the read-only grids.

#include "accounts/ui/readonlygrid.h"

#include <QHeaderView>
#include <QTableView>

namespace accounts::ui {

QTableView* readOnlyGrid(QAbstractItemModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

} // namespace accounts::ui
