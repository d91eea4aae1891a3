#pragma once
// tfrmpswd.h: the password window TfrmPswd ("密碼修改視窗"), shown modally (entry 4) to every
// signed-in user: 使用者代號 (the signed-in user, disabled), 使用者密碼, then 新密碼 and
// 再次確認新密碼 (all masked; the two new ones appear after the current password was
// confirmed), 確認, 取消, 離開 and 操作說明 (help topic 4). A changed password ends the
// program through `endProgram`. Enter moves to the next control and presses a focused button.
// The stages and messages: admin/passwordchange.h.

#include <functional>

#include <QDialog>

#include "admin/passwordchange.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace admin::ui {

class TfrmPswd : public QDialog {
    Q_OBJECT
public:
    TfrmPswd(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
             std::function<void()> endProgram, QWidget* parent = nullptr);

    // The buttons (also driven by tests).
    void confirm();
    void clearStage();

    QLineEdit* userEdit() const { return m_user; }
    QLineEdit* currentEdit() const { return m_current; }
    QLineEdit* newEdit() const { return m_new; }
    QLineEdit* againEdit() const { return m_again; }
    QPushButton* exitButton() const { return m_exit; }

private:
    void showStage();

    PasswordChange m_change;
    std::function<void()> m_endProgram;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_current = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_again = nullptr;
    QLabel* m_currentLabel = nullptr;
    QLabel* m_newLabel = nullptr;
    QLabel* m_againLabel = nullptr;
    QPushButton* m_exit = nullptr;
};

} // namespace admin::ui
