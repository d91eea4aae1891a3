// tfrmdashboard.cpp: the dashboard window: the year, the charts, tooltips and clicks.
// Invariants: tfrmdashboard.h.

#include "dashboard/ui/tfrmdashboard.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QToolTip>
#include <QVBoxLayout>

#include "dashboard/dashboardstore.h"
#include "dashboard/dashboardtext.h"
#include "dashboard/ui/dashboardcharts.h"
#include "shell/accountingperiods.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/tmainform.h"
#include "shell/ui/waitcursor.h"

namespace dashboard::ui {

namespace {

// Runs the dashboard window: a year box and buttons above a scrolling grid of five chart views.
// showYear reads the year and builds a Dashboard from the company database; only on success does
// it keep it and call draw. draw replaces every chart view with new ones whose hooks show tooltips
// and forward clicks to the ledger hook set from outside. The sign-in setting lives in the main
// window's placement file, under one key per user ID.
constexpr int kChartHeight = 380;

QString settingKey(const QString& userId) {
    // User IDs are trimmed and upper-cased, so " ab" and "AB" share one setting.
    return QStringLiteral("Dashboard/OpenAtSignIn/") + userId.trimmed().toUpper();
}

bool eraYears(const shell::SessionContext& s) {
    return shell::DisplayForm(s.settings.Fdate) <= 3;
}

} // namespace

TfrmDashboard::TfrmDashboard(db::Database& company, shell::SessionContext& session,
                             shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_company(company), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("TfrmDashboard"));
    setWindowTitle(caption());

    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("edYear"));
    m_year->setMaximumWidth(80);
    const int year = currentYear();
    // The box starts at today's accounting year, in era form when the date form asks for it.
    m_year->setText(QString::number(eraYears(session) ? shell::EraYear(year) : year));
    auto* bnGo = new QPushButton(QStringLiteral("確定(&O)"), this);
    bnGo->setObjectName(QStringLiteral("bnGo"));
    auto* bnClose = new QPushButton(QStringLiteral("離開(&X)"), this);
    bnClose->setObjectName(QStringLiteral("bnClose"));
    m_atSignIn = new QCheckBox(QStringLiteral("登入後開啟經營概況"), this);
    m_atSignIn->setObjectName(QStringLiteral("cbAtSignIn"));
    m_atSignIn->setChecked(opensAtSignIn(session.CurrentUserId));
    connect(bnGo, &QPushButton::clicked, this, [this] { showYear(); });
    connect(m_year, &QLineEdit::returnPressed, this, [this] { showYear(); });
    connect(bnClose, &QPushButton::clicked, this, &QWidget::close);
    // Each toggle writes the setting at once.
    connect(m_atSignIn, &QCheckBox::toggled, this,
            [this](bool on) { setOpensAtSignIn(m_session.CurrentUserId, on); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("會計年度"), this));
    bar->addWidget(m_year);
    bar->addWidget(bnGo);
    bar->addSpacing(24);
    bar->addWidget(m_atSignIn);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("點選長條或資料點可開啟該科目該期的分類帳"), this));
    bar->addSpacing(12);
    bar->addWidget(bnClose);

    auto* page = new QWidget;
    m_grid = new QGridLayout(page);
    m_grid->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    // The charts are drawn while constructing; if this read fails, the grid stays empty after the
    // error message.
    showYear();
}

TfrmDashboard::~TfrmDashboard() = default;

QString TfrmDashboard::caption() {
    return QStringLiteral("經營概況");
}

int TfrmDashboard::currentYear() const {
    const QDate today = m_session.clock.today();
    // AccountingYearOf maps today's calendar year and month to an accounting year by the session's
    // settings.
    return shell::AccountingYearOf(today.year(), today.month(), m_session);
}

bool TfrmDashboard::showYear() {
    bool ok = false;
    int year = m_year->text().trimmed().toInt(&ok);
    // In era form a number under 1000 is an era year, so 113 becomes 2024; a four-digit number is
    // taken as a calendar year.
    if (ok && eraYears(m_session) && year < 1000)
        year += 1911;
    // A non-number, or a year outside 1912 to 2199, is refused: the focus returns to the box and
    // the charts stay as they are.
    if (!ok || year < 1912 || year > 2199) {
        m_prompter.warning(QStringLiteral("請輸入正確的會計年度"));
        m_year->setFocus();
        return false;
    }
    shell::WaitCursor wait;
    const DashboardStore store(m_company);
    auto built = buildDashboard(store, m_session.settings, {year, m_session.clock.today(), {}, {}});
    if (!built) { // (2)
        m_prompter.error(built.error().detail);
        return false;
    }
    m_dashboard = std::move(*built);
    draw();
    return true;
}

void TfrmDashboard::draw() {
    // Deleting a view also removes it from the grid and deletes the chart it owns.
    for (QChartView* view : m_views)
        delete view;
    m_views.clear();
    ChartHooks hooks;
    // The tooltip follows the cursor; the empty text sent on leaving a bar or point hides it.
    hooks.tip = [this](const QString& text) { // (1)
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), text, this);
    };
    // The hook is read at click time, so a hook set after draw still applies.
    hooks.open = [this](const LedgerTarget& target) {
        if (m_openLedger)
            m_openLedger(target);
    };
    // The income chart across the top, the others two by two.
    const struct {
        ChartKind kind;
        // The grid row, column and column span of each chart; the income chart spans both columns.
        int row, column, span;
    } places[] = {{ChartKind::Income, 0, 0, 2},
                  {ChartKind::Cash, 1, 0, 1},
                  {ChartKind::Receivables, 1, 1, 1},
                  {ChartKind::TopExpenses, 2, 0, 1},
                  {ChartKind::CurrentMonth, 2, 1, 1}};
    for (const auto& place : places) {
        auto* view = new QChartView(makeChart(place.kind, m_dashboard, m_session.settings, hooks));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(kChartHeight);
        view->setMinimumWidth(420);
        m_grid->addWidget(view, place.row, place.column, 1, place.span);
        m_views.append(view);
    }
}

bool TfrmDashboard::opensAtSignIn(const QString& userId) {
    QSettings settings(shell::TMainForm::placementFile(), QSettings::IniFormat);
    // A user with no saved setting gets true, so the dashboard opens after sign-in by default.
    return settings.value(settingKey(userId), true).toBool();
}

void TfrmDashboard::setOpensAtSignIn(const QString& userId, bool open) {
    QSettings settings(shell::TMainForm::placementFile(), QSettings::IniFormat);
    settings.setValue(settingKey(userId), open);
}

} // namespace dashboard::ui
