#pragma once
// readonlygrid.h: the grid every chart-of-accounts window shows its lists in: whole rows
// selected one at a time, no editing in place, no row header.

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace accounts::ui {

QTableView* readOnlyGrid(QAbstractItemModel* model, QWidget* parent);

} // namespace accounts::ui
