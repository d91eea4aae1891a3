#pragma once
// tfrmmastercodes.h: the department window ("部門資料", entry 2) and the project window
// ("專案資料", entry 3), docked in the main window: one class over admin::MasterCodeEditor
// (admin/mastercodeeditor.h) for either list.
// Layout: the grid of the list (代號, 名稱), under it the edit panel (代號 and 名稱, limited to
// the field widths in characters; the editor checks Big5 bytes) with the audit stamps. The
// panel is enabled only while adding or editing.
// Tool bar and keys (each named in its tooltip): 新增 Alt+A, 修改 Alt+E, 刪除 Alt+D, 第一筆,
// 往前一筆, 往後一筆, 最後一筆, 儲存 Alt+S, 取消 Alt+C, 操作說明 F1, 離開 Alt+X. Browsing
// enables 新增, 修改, 刪除 (the last two with a record) and navigation; adding or editing
// enables 儲存 and 取消. On open the grid has the focus; 新增 and 修改 put it in the code
// box; Enter moves from the code box to the name box and from the name box saves.
// Leaving with unsaved changes asks "您尚未做儲存的動作，是否要儲存？".

#include <QWidget>

#include "admin/mastercodeeditor.h"

class QAction;
class QLabel;
class QLineEdit;
class QTableView;

namespace admin::ui {

class TextRowsModel;

class TfrmMasterCodes : public QWidget {
    Q_OBJECT
public:
    TfrmMasterCodes(db::Database& company, MasterKind kind, shell::SessionContext& session,
                    shell::Prompter& prompter, QWidget* parent = nullptr);
    ~TfrmMasterCodes() override;

    // What the tool bar does (also driven by tests).
    void add();
    void edit();
    void save();
    void cancel();
    void remove();
    void moveTo(int row);

    MasterCodeEditor& editor() { return m_editor; }
    QAction* action(const QString& caption) const;
    QTableView* grid() const { return m_grid; }
    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* nameEdit() const { return m_name; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showRecord();
    void applyState();

    MasterCodeEditor m_editor;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    QList<QAction*> m_actions;
    QList<QAction*> m_navigation;
    QTableView* m_grid = nullptr;
    TextRowsModel* m_model = nullptr;
    QWidget* m_panel = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_stamps = nullptr;
    bool m_shownOnce = false;
};

} // namespace admin::ui
