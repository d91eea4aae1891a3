// tfrmsbjdw.cpp: the account picker's window: translates tabs, the search panel and the
// grid's double-click into the picker's filters and a pick.
// Invariants:
//   (1) m_picked is set only by a pick, which also accepts the dialog.
//   (2) After a search no class tab is selected.

#include "accounts/ui/tfrmsbjdw.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/accountpicker.h"
#include "accounts/accountstore.h"
#include "accounts/ui/accountmodels.h"
#include "accounts/ui/readonlygrid.h"
#include "shell/prompter.h"
#include "shell/ui/tjzkeymove.h"
#include "shell/ui/windowplacement.h"

namespace accounts::ui {

// Lets the user find and choose one account. The class tabs and the search panel each turn into a
// PickerFilter, reload() runs the store's picker query into a PickerModel and shapes the grid, and
// a double-click on a row stores it with its group name and accepts. The static pick() runs the
// window modally and returns that row only when it is accepted. The tabs and the search share the
// grid, so a search unchecks the tabs and a tab click replaces the search result.
TfrmSBJDW::TfrmSBJDW(const AccountStore& store, shell::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_store(store), m_prompter(prompter) {
    setWindowTitle(QStringLiteral("會計科目查詢視窗"));
    m_model = new PickerModel(this);
    m_grid = readOnlyGrid(m_model, this, QStringLiteral("TfrmSBJDW.grid"));
    m_grid->installEventFilter(this);

    m_ledger = new QLineEdit(this);
    m_sub = new QLineEdit(this);
    m_name = new QLineEdit(this);
    auto* confirm = new QPushButton(QStringLiteral("確認"), this);
    auto* panel = new QHBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("總帳科目"), this));
    panel->addWidget(m_ledger);
    panel->addWidget(new QLabel(QStringLiteral("明細科目"), this));
    panel->addWidget(m_sub);
    panel->addWidget(new QLabel(QStringLiteral("科目名稱"), this));
    panel->addWidget(m_name);
    panel->addWidget(confirm);

    m_tabs = new QButtonGroup(this);
    auto* tabs = new QHBoxLayout;
    for (int i = 0; i < accountClassCount(); ++i) {
        auto* tab = new QPushButton(pickerClassCaption(i), this);
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus);
        // The button id is the tab index, which idClicked hands to selectClass().
        m_tabs->addButton(tab, i);
        tabs->addWidget(tab);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(tabs);
    resize(640, 420);

    connect(confirm, &QPushButton::clicked, this, &TfrmSBJDW::search);
    connect(m_grid, &QTableView::doubleClicked, this, &TfrmSBJDW::pickCurrent);
    connect(m_tabs, &QButtonGroup::idClicked, this, &TfrmSBJDW::selectClass);

    // The key-move helper is kept only when install() gives one; eventFilter() checks m_keys
    // before using it.
    if (auto keys = shell::TjzKeyMove::install(this); keys)
        m_keys = *keys;
    // The window opens on the first class, with its tab checked.
    selectClass(0);
}

std::optional<AccountWithGroup> TfrmSBJDW::pick(const AccountStore& store,
                                                shell::Prompter& prompter, QWidget* parent) {
    TfrmSBJDW picker(store, prompter, parent);
    shell::centreOver(&picker, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.picked();
}

void TfrmSBJDW::reload(const PickerFilter& filter) {
    auto query = m_store.pickerQuery(filter);
    // On failure the error is shown and the grid keeps its previous rows.
    if (!query) {
        m_prompter.error(query.error().detail);
        return;
    }
    m_model->reload(std::move(*query));
    for (int c = 0; c < PickerModel::ColumnCount; ++c) {
        const bool shown = c == PickerModel::Num1 || c == PickerModel::Num2 ||
                           c == PickerModel::CName || c == PickerModel::CName1 ||
                           c == PickerModel::Dptma;
        m_grid->setColumnHidden(c, !shown);
    }
    // The columns in the documented order: 總帳科目, 明細科目, 科目名稱, 科目層級, 部門管理.
    QHeaderView* header = m_grid->horizontalHeader();
    // Moves 科目層級 right after 科目名稱. The first time, CName1 (logical 13) goes to visual 4, ahead of
    // Dptma; later reloads find it already there, so the move does nothing.
    header->moveSection(header->visualIndex(PickerModel::CName1),
                        header->visualIndex(PickerModel::CName) + 1);
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void TfrmSBJDW::selectClass(int tabIndex) {
    // setChecked() does not emit clicked, so checking the tab here does not call selectClass()
    // again; an index with no button only reloads.
    if (QAbstractButton* tab = m_tabs->button(tabIndex))
        tab->setChecked(true);
    reload(classFilter(tabIndex));
}

void TfrmSBJDW::search() {
    const auto filter = searchFilter(m_ledger->text(), m_sub->text(), m_name->text(), m_prompter);
    // When searchFilter() gives no filter, the grid and the tabs stay as they were.
    if (!filter)
        return;
    // Invariant (2): an exclusive group keeps one button checked unless released for a moment.
    m_tabs->setExclusive(false);
    if (QAbstractButton* tab = m_tabs->checkedButton())
        tab->setChecked(false);
    m_tabs->setExclusive(true);
    reload(*filter);
}

int TfrmSBJDW::selectedClass() const {
    // Returns -1 when no tab is checked, as after a search.
    return m_tabs->checkedId();
}

void TfrmSBJDW::pickCurrent() {
    const QModelIndex current = m_grid->currentIndex();
    // Without a current row nothing happens and the window stays open.
    if (!current.isValid())
        return;
    m_picked = m_model->accountAt(current.row());
    accept();
}

bool TfrmSBJDW::eventFilter(QObject* watched, QEvent* event) {
    // Enter belongs to the grid while it has the focus.
    if (watched == m_grid && m_keys) {
        // While the grid has the focus the key-move helper is off; it comes back when the focus
        // leaves. The event always goes on to QDialog.
        if (event->type() == QEvent::FocusIn)
            m_keys->setActive(false);
        if (event->type() == QEvent::FocusOut)
            m_keys->setActive(true);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace accounts::ui
