#pragma once
// tfrmsubj.h: the account window TfrmSUBJ ("會計科目"), docked in the main window (entry 6).
// Page "科目總覽": the group grid over the class tabs 資產 ... 所得稅. Page "科目明細": the
// open group, the account grid, and the edit panel (ledger code, split into the group code
// and the account's own digits while a general-ledger code is typed; sub-account; names;
// remark; 設立明細科目 read-only; 部門管理 always disabled; Code; the audit stamps as display
// dates). Tool bar: 新增總帳科目, 新增明細科目, 修改, 刪除, 儲存, 取消, the four navigation
// buttons, 操作說明 (help topic 7), 關閉. Enter in an edit box moves to the next control.
//
// The window only mirrors the editor (accounts/accounteditor.h): its page, buttons and code
// boxes, and copies the panel into the draft the editor saves.

#include <memory>

#include <QWidget>

#include "accounts/accountrules.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolBar;

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace accounts {
class AccountEditor;
class AccountStore;
} // namespace accounts

namespace accounts::ui {

class AccountModel;
class GroupModel;

class TfrmSUBJ : public QWidget {
    Q_OBJECT
public:
    TfrmSUBJ(db::Database& company, const shell::SessionContext& session, shell::Prompter& prompter,
             AccountRules::ExternalConnection external = {}, QWidget* parent = nullptr);
    ~TfrmSUBJ() override;

    // What the tool bar and the grids do (also driven by tests).
    void selectClass(int tabIndex);
    void openGroupAt(int groupRow);
    void addGeneralLedger();
    void addSubAccount();
    void change();
    void save();
    void cancel();
    void remove();

    AccountEditor& editor() { return *m_editor; }
    QTabWidget* pages() const { return m_pages; }
    QTableView* groupGrid() const { return m_groupGrid; }
    QTableView* accountGrid() const { return m_accountGrid; }
    GroupModel* groupModel() const { return m_groupModel; }
    AccountModel* accountModel() const { return m_accountModel; }
    QLineEdit* ledgerEdit() const { return m_ledger; }
    QLineEdit* ledgerPrefixEdit() const { return m_ledgerPrefix; }
    QLineEdit* ledgerDigitsEdit() const { return m_ledgerDigits; }
    QLineEdit* subAccountEdit() const { return m_sub; }
    QLineEdit* nameEdit() const { return m_name; }
    QAction* action(const QString& caption) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // --- Building: one named part per region ---
    void build();
    QToolBar* buildToolBar();
    QWidget* buildOverviewPage();
    QWidget* buildDetailsPage();
    QWidget* buildPanel(QWidget* details);

    void onPageChanged(int page);
    void reloadAccounts();
    void showCurrentAccount();
    void fillPanel(const Account& account);
    Account readPanel() const;
    void applyState();
    void moveTo(int row);

    std::unique_ptr<AccountStore> m_store;
    std::unique_ptr<AccountRules> m_rules;
    std::unique_ptr<AccountEditor> m_editor;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;

    QTabWidget* m_pages = nullptr;
    QTableView* m_groupGrid = nullptr;
    QTabBar* m_classTabs = nullptr;
    GroupModel* m_groupModel = nullptr;
    QLabel* m_groupTitle = nullptr;
    QTableView* m_accountGrid = nullptr;
    AccountModel* m_accountModel = nullptr;
    QGroupBox* m_panel = nullptr;
    QLineEdit* m_ledger = nullptr;
    QLineEdit* m_ledgerPrefix = nullptr;
    QLineEdit* m_ledgerDigits = nullptr;
    QLineEdit* m_sub = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_foreign = nullptr;
    QLineEdit* m_memo = nullptr;
    QCheckBox* m_detail = nullptr;
    QCheckBox* m_dept = nullptr;
    QCheckBox* m_code = nullptr;
    QLabel* m_created = nullptr;
    QLabel* m_changed = nullptr;
    QAction* m_addLedger = nullptr;
    QAction* m_addSub = nullptr;
    QAction* m_change = nullptr;
    QAction* m_remove = nullptr;
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    bool m_switchingPage = false;
};

} // namespace accounts::ui
