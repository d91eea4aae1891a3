// tfrmbudgetreport.cpp: the annual budget report window (contract in tfrmbudgetreport.h). The
// rows: budgets/budgetreport.h; the printed form and the workbook: budgetreportlayout.h.
// Invariant: (1) the busy cursor is restored on every way out of a run.

#include "budgets/ui/tfrmbudgetreport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "books/bookreportparts.h"
#include "books/ui/bookwindowparts.h"
#include "budgets/budgetreport.h"
#include "budgets/budgetreportlayout.h"
#include "budgets/budgetstore.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"
#include "report/ui/signaturepanel.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace budgets::ui {

namespace {

// The help topic number handed to layoutWithToolBar when the tool bar is built.
constexpr int kHelpTopic = 41;
// The id of the second radio button ("各部門"), because the loop gives each button its index in
// captions as its id. Both the toggle handler and run() compare against this value, so the caption
// order must stay as it is.
constexpr int kByDepartment = 1;

} // namespace

TfrmBudgetReport::TfrmBudgetReport(db::Database& company, shell::SessionContext& session,
                                   shell::Prompter& prompter, QWidget* parent)
    : BookWindow({"TfrmBudgetReport", QStringLiteral("年度預算表"), report::ZoomMode::PageWidth,
                  &report::TfrmPaperSize1::ask},
                 session, prompter, parent),
      m_store(std::make_unique<BudgetStore>(company)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          report::SignatureStore(company), prompter,
          report::SignatureOptions{QStringLiteral("Budget"), 4, session.CurrentUserName, false})) {
    // Every row below is added to this layout, beneath the tool bar that layoutWithToolBar sets
    // up.
    QVBoxLayout* layout = layoutWithToolBar(kHelpTopic);

    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("edYear"));
    m_year->setMaxLength(4);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("會計年度"), this));
    yearRow->addWidget(m_year);
    yearRow->addStretch(1);
    layout->addLayout(yearRow);

    auto* kinds = new QGroupBox(QStringLiteral("報表種類"), this);
    auto* kindRows = new QVBoxLayout(kinds);
    m_kind = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("全公司(依科目)"), QStringLiteral("各部門")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[i], kinds);
        m_kind->addButton(button, i);
        kindRows->addWidget(button);
    }
    // Button 0 (by account) is checked before the toggle handler is connected, so the handler
    // never sees this first check.
    m_kind->button(0)->setChecked(true);
    layout->addWidget(kinds);

    m_dept = new QLineEdit(this);
    m_dept->setObjectName(QStringLiteral("edDeptno"));
    m_dept->setMaxLength(6);
    m_dept->setToolTip(QStringLiteral("空白：每個有預算的部門"));
    // The box starts disabled to match the default kind, since the handler connected below was not
    // there to run for the initial check.
    m_dept->setEnabled(false);
    auto* deptRow = new QHBoxLayout;
    deptRow->addWidget(new QLabel(QStringLiteral("部門"), this));
    deptRow->addWidget(m_dept);
    deptRow->addStretch(1);
    layout->addLayout(deptRow);
    // idToggled fires for the button turned off and for the one turned on. Reacting only to id 1
    // enables the box on entering by-department and disables it on leaving. The text is kept
    // either way, and run() ignores it unless by-department is chosen.
    connect(m_kind, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (id == kByDepartment)
            m_dept->setEnabled(on);
    });

    layout->addLayout(books::ui::decimalsRow("Edit1", this, &m_decimals));
    m_signatures = new report::SignaturePanel(*m_signatureSettings, this);
    layout->addWidget(m_signatures);
    layout->addStretch(1);

    // Enter moves the focus from year to department to decimals; in the decimals box it starts
    // run() instead.
    auto* enter = new books::ui::EnterMovesOn(this);
    enter->watch({m_year, m_dept, m_decimals});
    runOnEnterIn(m_decimals);
}

TfrmBudgetReport::~TfrmBudgetReport() = default;

void TfrmBudgetReport::firstShown() {
    // A blank NowY falls back to the session clock's current year. The text is selected so that
    // typing replaces it.
    const QString year = m_session.settings.NowY.trimmed();
    m_year->setText(year.isEmpty() ? QString::number(m_session.clock.today().year()) : year);
    m_year->setFocus();
    m_year->selectAll();
}

void TfrmBudgetReport::run() {
    // The decimals are checked first, so a bad value stops the run before anything is read or the
    // paper is asked for.
    const std::optional<int> decimals = books::checkBookDecimals(m_decimals->text(), m_prompter);
    if (!decimals) {
        stopAtDecimals(m_decimals);
        return;
    }
    const bool byDepartment = m_kind->checkedId() == kByDepartment;
    BudgetReportRun prepare(*m_store, m_session, m_prompter);
    BudgetReportRequest request{
        m_year->text(), byDepartment ? BudgetReportKind::ByDepartment : BudgetReportKind::ByAccount,
        std::nullopt};
    // Left as nullopt for the by-account kind or a blank box. Nullopt means every department that
    // has a budget.
    if (byDepartment && !m_dept->text().trimmed().isEmpty())
        request.dept = m_dept->text();
    const std::optional<BudgetReport> built = prepare.prepare(request);
    // A refused request returns the focus to the year box, leaving the work date untouched.
    if (!built) {
        m_year->setFocus();
        return;
    }
    const BudgetReportNames names{m_session.CurrentCompanyName, m_session.CurrentUserName,
                                  *decimals, m_signatures->block(),
                                  shell::PrintDateText(m_session)};
    const QString paper = choosePaper();
    if (report::paperChoiceFrom(paper) == report::PaperChoice::Excel) {
        shell::WaitCursor busy; // (1)
        (void)saveBudgetReportSheet(*built, names, m_session, m_prompter);
    } else {
        // doc starts as a Failed error so the variable exists outside the block whose WaitCursor
        // must end before the preview is shown.
        core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
        {
            shell::WaitCursor busy; // (1)
            doc = renderBudgetReport(*built, paper, names, m_session.clock.today());
        }
        showDocument(doc);
    }
    // Reached after either output branch, but not after the early returns for bad decimals or a
    // refused request.
    m_session.resetWorkDate();
}

// Only the department is emptied; the year, the kind and the decimals stay as typed.
void TfrmBudgetReport::cancel() {
    m_dept->clear();
    m_session.resetWorkDate();
}

} // namespace budgets::ui
