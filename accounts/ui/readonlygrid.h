#pragma once
// readonlygrid.h: the grid every chart-of-accounts window shows its lists in: whole rows
// selected one at a time, no editing in place, no row header.

#include <QString>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace accounts::ui {

// Cells do not wrap, the last column takes the spare width, and the widths the user drags are
// kept under `windowKey` ("TfrmSUBJ.groups") when one is given.
QTableView* readOnlyGrid(QAbstractItemModel* model, QWidget* parent, const QString& windowKey = {});

} // namespace accounts::ui
