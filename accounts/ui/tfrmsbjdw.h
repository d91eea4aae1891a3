#pragma once
// tfrmsbjdw.h: the account picker TfrmSBJDW ("會計科目查詢視窗"): the accounts with their
// group's name, by class tab (資產 ... 所得稅, at the bottom) or by the search panel's prefixes
// of 總帳科目, 明細科目 and 科目名稱 (確認; all empty shows "請輸入查詢條件!"). General-ledger
// rows are bold blue; a double-click picks the row and ends the window with OK. Enter moves
// between the controls except while the grid has the focus.
// Contract: picked() has a value only after a pick; the caller reads `num_1` and `num_2`
// from it and changes nothing when the window was closed without one.
//   if (auto a = TfrmSBJDW::pick(store, prompter, this)) { num1->setText(a->account.num_1); ... }
// Conditions: accounts/accountpicker.h. Grid model: accountmodels.h.

#include <optional>

#include <QDialog>

#include "accounts/account.h"

class QButtonGroup;
class QLineEdit;
class QTableView;

namespace shell {
class Prompter;
class TjzKeyMove;
} // namespace shell

namespace accounts {
class AccountStore;
struct PickerFilter;
} // namespace accounts

namespace accounts::ui {

class PickerModel;

class TfrmSBJDW : public QDialog {
    Q_OBJECT
public:
    TfrmSBJDW(const AccountStore& store, shell::Prompter& prompter, QWidget* parent = nullptr);

    static std::optional<AccountWithGroup>
    pick(const AccountStore& store, shell::Prompter& prompter, QWidget* parent = nullptr);

    std::optional<AccountWithGroup> picked() const { return m_picked; }

    // What the controls do (also driven by tests).
    void selectClass(int tabIndex);
    // 確認 of the search panel.
    void search();
    void pickCurrent();
    // The class tab that is selected, or -1 after a search.
    int selectedClass() const;

    QTableView* grid() const { return m_grid; }
    PickerModel* model() const { return m_model; }
    QLineEdit* ledgerEdit() const { return m_ledger; }
    QLineEdit* subAccountEdit() const { return m_sub; }
    QLineEdit* nameEdit() const { return m_name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(const PickerFilter& filter);

    const AccountStore& m_store;
    shell::Prompter& m_prompter;
    PickerModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_ledger = nullptr;
    QLineEdit* m_sub = nullptr;
    QLineEdit* m_name = nullptr;
    QButtonGroup* m_tabs = nullptr;
    shell::TjzKeyMove* m_keys = nullptr;
    std::optional<AccountWithGroup> m_picked;
};

} // namespace accounts::ui
