// tfrmpswd.cpp: the password window over admin::PasswordChange.
// Invariant: (1) every password edit is masked and limited to the length a password may
// have; the edits are cleared as soon as their stage is over.

#include "admin/ui/tfrmpswd.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/sessioncontext.h"
#include "shell/signin.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/tjzkeymove.h"

namespace admin::ui {

namespace {

constexpr int kHelpTopic = 4;

// All three password boxes are made here, so they share the same masking and length cap.
QLineEdit* passwordEdit(QWidget* parent) { // (1)
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(shell::kMaxPasswordLength);
    return edit;
}

} // namespace

TfrmPswd::TfrmPswd(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                   std::function<void()> endProgram, QWidget* parent)
    : QDialog(parent), m_change(company, session, prompter), m_endProgram(std::move(endProgram)) {
    setWindowTitle(QStringLiteral("密碼修改視窗"));
    // The user box shows the session's current user ID and is disabled, so only the signed-in
    // user's password can be changed here.
    m_user = new QLineEdit(session.CurrentUserId, this);
    m_user->setEnabled(false);
    m_current = passwordEdit(this);
    m_new = passwordEdit(this);
    m_again = passwordEdit(this);
    m_currentLabel = new QLabel(QStringLiteral("使用者密碼"), this);
    m_newLabel = new QLabel(QStringLiteral("新密碼"), this);
    m_againLabel = new QLabel(QStringLiteral("再次確認新密碼"), this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("使用者代號"), this), 0, 0);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(m_currentLabel, 1, 0);
    grid->addWidget(m_current, 1, 1);
    grid->addWidget(m_newLabel, 2, 0);
    grid->addWidget(m_new, 2, 1);
    grid->addWidget(m_againLabel, 3, 0);
    grid->addWidget(m_again, 3, 1);

    auto* ok = new QPushButton(QStringLiteral("確認"), this);
    // 取消 is wired to clearStage, which empties the boxes of the current stage; only 離開 closes the
    // dialog, through reject().
    auto* clear = new QPushButton(QStringLiteral("取消"), this);
    m_exit = new QPushButton(QStringLiteral("離開"), this);
    auto* help = new QPushButton(QStringLiteral("操作說明"), this);
    connect(ok, &QPushButton::clicked, this, &TfrmPswd::confirm);
    connect(clear, &QPushButton::clicked, this, &TfrmPswd::clearStage);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { shell::showHelp(kHelpTopic); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, clear, m_exit, help})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    (void)shell::TjzKeyMove::install(this);
    // showStage runs before the focus is set, so at the start only the current-password row is
    // visible and can take the focus.
    showStage();
    m_current->setFocus();
}

void TfrmPswd::showStage() {
    // Any stage other than Current hides the current-password row and shows the two new-password
    // rows.
    const bool first = m_change.stage() == PasswordChange::Stage::Current;
    for (QWidget* w : {static_cast<QWidget*>(m_current), static_cast<QWidget*>(m_currentLabel)})
        w->setVisible(first);
    for (QWidget* w : {static_cast<QWidget*>(m_new), static_cast<QWidget*>(m_newLabel),
                       static_cast<QWidget*>(m_again), static_cast<QWidget*>(m_againLabel)})
        w->setVisible(!first);
}

void TfrmPswd::confirm() {
    if (m_change.stage() == PasswordChange::Stage::Current) {
        // There are three outcomes. UserMissing leaves the typed text and sends focus to 離開. Stay
        // clears the box for another try. Any other step clears it and moves on to the
        // new-password stage.
        switch (m_change.confirmCurrent(m_current->text())) {
        case PasswordChange::Step::UserMissing:
            m_exit->setFocus();
            break;
        case PasswordChange::Step::Stay:
            m_current->clear();
            m_current->setFocus();
            break;
        default:
            m_current->clear();
            showStage();
            m_new->setFocus();
            break;
        }
        return;
    }
    const auto step = m_change.confirmNew(m_new->text(), m_again->text());
    // Both new boxes are cleared whatever the result, so a refused pair must be typed again.
    m_new->clear();
    m_again->clear();
    if (step == PasswordChange::Step::Changed) {
        // accept() closes the dialog before endProgram runs; endProgram is optional and is skipped
        // when empty.
        accept();
        if (m_endProgram)
            m_endProgram();
        return;
    }
    m_new->setFocus();
}

void TfrmPswd::clearStage() {
    // Only the boxes of the stage on screen are cleared.
    if (m_change.stage() == PasswordChange::Stage::Current) {
        m_current->clear();
        m_current->setFocus();
    } else {
        m_new->clear();
        m_again->clear();
        m_new->setFocus();
    }
}

} // namespace admin::ui
