#pragma once
// tfrmcomp.h: the company window TfrmComp ("公司資料設定"), docked in the main window
// (entry 0). Page "詳細資料": the registry record's edits (公司代號 read-only), the data
// directory as a label and "目前正在執行此公司帳" on the signed-in company's record only;
// page "資料清單" (no tab of its own): the registry grid and the stamps, shown after a
// deletion until the grid is double-clicked. Tool bar: 修改, 查詢, 刪除, the four navigation
// buttons, 儲存, 取消, 操作說明 (help topic 1), 離開 (新增 exists, hidden and disabled), and
// 新增公司 for a system user: the 新增公司 window (admin/ui/newcompanydialog.h) adds a company
// of one's own, which then is the current record.
// Enter in an edit moves to the next control.
// The window mirrors admin::CompanyEditor (admin/companyeditor.h): its mode, its current
// record and its messages.

#include <memory>

#include <QWidget>

#include "admin/companyeditor.h"

class QAction;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace admin::ui {

class TextRowsModel;

class TfrmComp : public QWidget {
    Q_OBJECT
public:
    TfrmComp(db::Database& system, shell::SessionContext& session, shell::Prompter& prompter,
             bool systemUser = false, QWidget* parent = nullptr);
    ~TfrmComp() override;

    // What the tool bar does (also driven by tests).
    void edit();
    void save();
    void cancel();
    void remove();
    void query();
    void moveTo(int row);
    void addCompany(); // 新增公司: shows the 新增公司 window modally

    CompanyEditor& editor() { return m_editor; }
    QAction* action(const QString& caption) const;
    QLineEdit* fieldEdit(const QString& field) const;
    QLabel* runningLabel() const { return m_running; }
    QLabel* directoryLabel() const { return m_directory; }
    bool isListShown() const;
    QTableView* grid() const { return m_grid; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void showRecord();
    void applyState();
    db::CompanyRecord readDraft() const;

    CompanyEditor m_editor;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    bool m_systemUser = false;
    QList<QAction*> m_actions;
    QList<QAction*> m_navigation;
    std::vector<std::pair<const CompanyFieldInfo*, QLineEdit*>> m_edits;
    QWidget* m_details = nullptr;
    QLabel* m_directory = nullptr;
    QLabel* m_running = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTableView* m_grid = nullptr;
    TextRowsModel* m_model = nullptr;
    QLabel* m_stamps = nullptr;
};

} // namespace admin::ui
