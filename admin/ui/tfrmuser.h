#pragma once
// tfrmuser.h: the user window TfrmUser ("使用者資料設定"), docked in the main window
// (entry 5). Page "基本資料": the users' grid (使用者代號, 使用者名稱, 職稱; passwords are
// stored hashed and never shown) and the stamps; page "權限設定" (enabled only while adding
// or editing): the user's edits, the masked password edit (typed only when adding), 使用區分
// (系統使用者 / 一般使用者) and the six 執行權限 boxes. Choosing 一般使用者 clears and
// disables 成本設定 and 參數設定. Tool bar: 新增, 修改, 查詢, 刪除, the four navigation
// buttons, 儲存, 取消, 操作說明 (help topic 3), 離開. Saving a system user ends the program
// through `endProgram`.
// The window mirrors admin::UserEditor (admin/usereditor.h).

#include <array>
#include <functional>

#include <QWidget>

#include "admin/usereditor.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace admin::ui {

class TextRowsModel;

class TfrmUser : public QWidget {
    Q_OBJECT
public:
    TfrmUser(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
             std::function<void()> endProgram, QWidget* parent = nullptr);
    ~TfrmUser() override;

    // What the tool bar does (also driven by tests).
    void add();
    void edit();
    void save();
    void cancel();
    void remove();
    void query();
    void moveTo(int row);
    // Selects 系統使用者 or 一般使用者 in 使用區分.
    void chooseKind(bool system);

    UserEditor& editor() { return m_editor; }
    QAction* action(const QString& caption) const;
    QTabWidget* pages() const { return m_pages; }
    QTableView* grid() const { return m_grid; }
    QLineEdit* idEdit() const { return m_id; }
    QLineEdit* passwordEdit() const { return m_password; }
    QCheckBox* rightBox(int index) const { return m_boxes[index]; } // PF PU PR PQ PC PM
    QRadioButton* kindButton(bool system) const { return system ? m_system : m_ordinary; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void applyKind(bool system);
    void showUser();
    void applyState();
    UserDraft readDraft() const;

    UserEditor m_editor;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::function<void()> m_endProgram;
    QList<QAction*> m_actions;
    QList<QAction*> m_navigation;
    QTabWidget* m_pages = nullptr;
    QTableView* m_grid = nullptr;
    TextRowsModel* m_model = nullptr;
    QLabel* m_stamps = nullptr;
    QWidget* m_rightsPage = nullptr;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_name1 = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_password = nullptr;
    QRadioButton* m_system = nullptr;
    QRadioButton* m_ordinary = nullptr;
    std::array<QCheckBox*, 6> m_boxes{};
};

} // namespace admin::ui
