// tfrmclosing.cpp: the year-end closing window. Invariants: tfrmclosing.h. The run, its
// checks and messages: periods/yearendclosing.h.

#include "periods/ui/tfrmclosing.h"

#include <utility>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/sessioncontext.h"

namespace periods::ui {

namespace {

// The help topic handed to addPeriodToolBar, which connects 操作說明 to shell::showHelp with it.
constexpr int kHelpTopic = 9;

} // namespace

// The members are initialised in declaration order: m_session, then m_closing on the same company,
// session and prompter, then the progress window owned by this form. The closing checks do not run
// here; showEvent runs them on the first show.
Tfrmclosing::Tfrmclosing(db::Database& company, shell::SessionContext& session,
                         shell::Prompter& prompter, NetIncomeOfYear netIncome, QWidget* parent)
    : QWidget(parent), m_session(session),
      m_closing(company, session, prompter, std::move(netIncome)), m_progress(this) {
    setObjectName(QStringLiteral("Tfrmclosing"));
    setWindowTitle(caption());
    m_tools = addPeriodToolBar(this, kHelpTopic);
    connect(m_tools.tbSave, &QAction::triggered, this, &Tfrmclosing::tbSaveClick);
    connect(m_tools.tbCancel, &QAction::triggered, this, &Tfrmclosing::tbCancelClick);
    connect(m_tools.tbExit, &QAction::triggered, this, &Tfrmclosing::tbExitClick);

    // Kept as a member because showEvent hides the label together with Edit1 when prepare refuses
    // the year.
    m_yearLabel = new QLabel(QStringLiteral("結轉年度"), this);
    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("Edit1"));
    // Edit1 only displays the year that prepare derives, as the Gregorian or era form of NowY + 1.
    // The user never types it.
    m_year->setReadOnly(true);
    m_year->setMaximumWidth(80);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(m_yearLabel);
    yearRow->addWidget(m_year);
    yearRow->addStretch(1);

    QLabel* notice = noticePanel(
        this, {QStringLiteral("※注意!   執行本功能時請先關閉系統其他功能"),
               QStringLiteral(" 執行本功能時請先執行【系統驗算】結帳作業"),
               QStringLiteral("將結轉本年度所有實帳戶餘額為【下年度】之期初餘額，"),
               QStringLiteral("同時產生本年度損益科目"),
               QStringLiteral("※切記！結帳作業系以會計作業年度從「1/1~12/31」為結帳作業區間，"),
               QStringLiteral("故一會計年度只做一次結帳動作！"),
               QStringLiteral("※切記！完成結帳作業後無法再輸入或修改結帳前之傳票！")});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tools.bar);
    layout->addLayout(yearRow);
    layout->addWidget(notice);
    layout->addStretch(1);
}

QString Tfrmclosing::caption() {
    return QStringLiteral("結帳作業");
}

void Tfrmclosing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, so without this flag prepare's
    // warnings would come back on every reshow.
    if (m_shownOnce)
        return; // (1)
    m_shownOnce = true;
    // When prepare refuses, view.canClose is false, so the tool bar is left with only 操作說明 and 離開.
    const ClosingView view = m_closing.prepare();
    m_year->setText(view.yearText);
    m_tools.tbSave->setEnabled(view.canClose);
    m_tools.tbCancel->setEnabled(view.canClose);
    m_year->setVisible(view.canClose);
    m_yearLabel->setVisible(view.canClose);
}

void Tfrmclosing::tbSaveClick() {
    // confirmAndRun returns true after a successful closing, and also when the user answers No to
    // the verification question. It returns false only when the run failed, so the window stays
    // open for another try.
    if (m_closing.confirmAndRun(progressIn(m_progress)))
        close(); // (2)
}

void Tfrmclosing::tbCancelClick() {
    // The window stays open; only the session's working date goes back.
    m_session.resetWorkDate(); // (2)
}

void Tfrmclosing::tbExitClick() {
    m_session.resetWorkDate(); // (2)
    close();
}

} // namespace periods::ui
