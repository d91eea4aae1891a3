#pragma once
// tfrmnotewidgets.h: the widget tree of the voucher window, shared by its .cpp files only
// (tfrmnote.cpp builds it; tfrmnoteedit.cpp and tfrmnotetemplates.cpp use it).

#include <QHash>
#include <QPointer>

#include "vouchers/searchconditionstore.h"
#include "vouchers/ui/tfrmnote.h"
#include "vouchers/voucherlistfilter.h"
#include "vouchers/voucherliststore.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;

namespace vouchers {

class KindButtons;
class VoucherLineDelegate;
class VoucherLinesModel;
class VoucherListModel;

struct TfrmNOTE::Widgets {
    explicit Widgets(db::Database& company) : listStore(company), searchStore(company) {}

    QToolBar* toolBar = nullptr;
    QHash<QString, QAction*> actions;
    QTabWidget* pages = nullptr;
    QWidget* listPage = nullptr;
    QWidget* detailsPage = nullptr;

    // List page
    KindButtons* filterTabs = nullptr;
    QTableView* listGrid = nullptr;
    VoucherListModel* listModel = nullptr;
    QLabel* listStamps = nullptr;

    // Details page
    QWidget* headerPanel = nullptr;
    QComboBox* cbKind = nullptr;
    QLineEdit* edNoteNo = nullptr;
    QLineEdit* edDate = nullptr;
    QWidget* accountRow = nullptr;
    QLineEdit* edNum1 = nullptr;
    QLineEdit* edNum2 = nullptr;
    QPushButton* btnAccount = nullptr;
    QLabel* lblAccountName = nullptr;
    QLabel* lblVoid = nullptr;
    QPushButton* btnHints = nullptr;
    KindButtons* kindTabs = nullptr;
    QTableView* grid = nullptr;
    VoucherLinesModel* linesModel = nullptr;
    VoucherLineDelegate* delegate = nullptr;
    QLineEdit* edDebit = nullptr;
    QLineEdit* edCredit = nullptr;
    QLabel* detailStamps = nullptr;

    VoucherListStore listStore;
    VoucherListFilter filter;
    SqlClause search;
    SearchConditionStore searchStore;
    bool gridEditable = false;
    bool kindLocked = false; // the first key in the grid locks the kind tabs
    QString refusedDate;     // the date text whose message has been shown
    QPointer<TfrmUNOTE> templates;
};

} // namespace vouchers
