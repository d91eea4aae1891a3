// tfrmending.cpp: the period lock window. Invariants: tfrmending.h. The checks, question and
// messages: periods/periodlock.h.

#include "periods/ui/tfrmending.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"
#include "shell/ui/tjzkeymove.h"

namespace periods::ui {

namespace {

// The help topic handed to addPeriodToolBar for 操作說明.
constexpr int kHelpTopic = 10;

// Both month edits only display values, the current lock and the target that PeriodLock::prepare
// gives. Neither is typed in.
QLineEdit* readOnlyMonthEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setMaximumWidth(100);
    return edit;
}

} // namespace

// Unlike the other period windows, this one has no progress window, because
// PeriodLock::confirmAndRun is given no Progress. The checks wait for the first show.
TfrmEnding::TfrmEnding(db::Database& company, shell::SessionContext& session,
                       shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_lock(company, session, prompter) {
    setObjectName(QStringLiteral("TfrmEnding"));
    setWindowTitle(caption());
    m_tools = addPeriodToolBar(this, kHelpTopic);
    connect(m_tools.tbSave, &QAction::triggered, this, &TfrmEnding::tbSaveClick);
    connect(m_tools.tbCancel, &QAction::triggered, this, &TfrmEnding::tbCancelClick);
    connect(m_tools.tbExit, &QAction::triggered, this, &TfrmEnding::tbExitClick);

    m_current = readOnlyMonthEdit("DateEdit1", this);
    m_target = readOnlyMonthEdit("DateEdit2", this);
    for (QLineEdit* month : {m_current, m_target})
        month->setInputMask(session.MonthEditMask);
    // Kept as a member so that showEvent can hide it with DateEdit2 when the lock is refused.
    m_targetLabel = new QLabel(QStringLiteral("本次關帳至年月"), this);
    auto* months = new QGridLayout;
    months->addWidget(new QLabel(QStringLiteral("目前關帳年月"), this), 0, 0);
    months->addWidget(m_current, 0, 1);
    months->addWidget(m_targetLabel, 1, 0);
    months->addWidget(m_target, 1, 1);
    months->setColumnStretch(2, 1);

    QLabel* notice = noticePanel(
        this, {QStringLiteral("※在使用本系統功能前，請先檢查所有的報表是否正確。"),
               QStringLiteral("關帳後則無法再恢復至關帳前之模式！建議關帳前先備份！"),
               QStringLiteral("關帳後則電腦即【不允許】任何人更動此關帳日前的所有傳票資料。")});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tools.bar);
    layout->addLayout(months);
    layout->addWidget(notice);
    layout->addStretch(1);

    (void)shell::TjzKeyMove::install(this); // (3)
}

QString TfrmEnding::caption() {
    return QStringLiteral("關帳作業");
}

QString TfrmEnding::monthText(const QString& yearMonth) const {
    // First converts the stored year-month into the session's display form, then fits its digits
    // to MonthEditMask.
    return shell::FitDigitsToMask(shell::StoredToDisplayMonth(yearMonth, m_session),
                                  m_session.MonthEditMask);
}

void TfrmEnding::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return; // (1)
    m_shownOnce = true;
    // The view is stored because tbSaveClick locks to m_view.target, the target computed at the
    // first show, without running prepare again.
    m_view = m_lock.prepare();
    m_current->setText(monthText(m_view.current));
    m_target->setText(monthText(m_view.target));
    m_tools.tbSave->setEnabled(m_view.canLock);
    // Unlike the closing window, 取消 stays disabled here even when the lock is allowed.
    m_tools.tbCancel->setEnabled(false);
    m_target->setVisible(m_view.canLock);
    m_targetLabel->setVisible(m_view.canLock);
}

void TfrmEnding::tbSaveClick() {
    // A No answer or a failed lock returns false, and the window stays as it was.
    if (!m_lock.confirmAndRun(m_view.target))
        return;
    // DateEdit1 shows the new lock month before the window closes.
    m_current->setText(monthText(m_view.target));
    close(); // (2)
}

void TfrmEnding::tbCancelClick() {
    m_session.resetWorkDate(); // (2)
}

void TfrmEnding::tbExitClick() {
    m_session.resetWorkDate(); // (2)
    close();
}

} // namespace periods::ui
