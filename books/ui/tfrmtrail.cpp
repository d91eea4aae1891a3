// tfrmtrail.cpp: the trial balance window (contract in tfrmtrail.h). The book: books/
// trialbalance.h; the printed form: trialbalancelayout.h; the workbook: trialbalancesheet.h.

#include "books/ui/tfrmtrail.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "books/trialbalance.h"
#include "books/trialbalancelayout.h"
#include "books/trialbalancesheet.h"
#include "books/ui/bookwindowparts.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"
#include "report/ui/signaturepanel.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

// Help topic handed to layoutWithToolBar.
constexpr int kHelpTopic = 18;

} // namespace

// The base window receives page-width zoom and TfrmPaperSize1::ask; the signature panel's settings
// are stored under the report key "Trail".
TfrmTrail::TfrmTrail(db::Database& company, shell::SessionContext& session,
                     shell::Prompter& prompter, QWidget* parent)
    : BookWindow({"TfrmTrail", QStringLiteral("試算表"), report::ZoomMode::PageWidth,
                  &report::TfrmPaperSize1::ask},
                 session, prompter, parent),
      m_run(std::make_unique<TrialBalanceRun>(company, session, prompter)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          report::SignatureStore(company), prompter,
          report::SignatureOptions{QStringLiteral("Trail"), 4, session.CurrentUserName, false})) {
    // The tool bar is built with the help topic, and every control below goes into the layout it
    // returns.
    QVBoxLayout* layout = layoutWithToolBar(kHelpTopic);

    m_start = new CalendarEdit(CalendarEdit::Kind::YearMonth, session, this);
    m_start->setObjectName(QStringLiteral("DateEdit1"));
    m_end = new CalendarEdit(CalendarEdit::Kind::YearMonth, session, this);
    m_end->setObjectName(QStringLiteral("DateEdit2"));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("起訖年度/月份"), this));
    range->addWidget(m_start);
    range->addWidget(new QLabel(QStringLiteral("~"), this));
    range->addWidget(m_end);
    range->addStretch(1);
    layout->addLayout(range);

    auto* kinds = new QGroupBox(QStringLiteral("試算表種類 "), this);
    kinds->setObjectName(QStringLiteral("RadioGroup1"));
    auto* kindRows = new QVBoxLayout(kinds);
    m_kind = new QButtonGroup(this);
    // Ids 0 and 1 follow this order. run() maps id 1 to AfterClosing and any other id, including
    // -1, to Adjusted.
    const QString captions[] = {QStringLiteral("調整前、後"),
                                QStringLiteral("結帳後(須先執行結帳作業)")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[i], kinds);
        m_kind->addButton(button, i);
        kindRows->addWidget(button);
    }
    m_kind->button(0)->setChecked(true);
    layout->addWidget(kinds);
    layout->addLayout(decimalsRow("Edit1", this, &m_decimals));
    m_signatures = new report::SignaturePanel(*m_signatureSettings, this);
    layout->addWidget(m_signatures);
    layout->addStretch(1);

    auto* enter = new EnterMovesOn(this);
    enter->watch({m_start, m_end, m_decimals});
    runOnEnterIn(m_decimals);
}

TfrmTrail::~TfrmTrail() = default;

// Both boxes take the WorkDate month, and typing starts in the first month.
void TfrmTrail::firstShown() {
    m_start->showWorkDate();
    m_end->showWorkDate();
    m_start->setFocus();
}

void TfrmTrail::run() {
    const TrialKind kind = m_kind->checkedId() == 1 ? TrialKind::AfterClosing : TrialKind::Adjusted;
    // The months and decimals go to prepare exactly as typed; prepare does all the checking.
    TrialBalanceOutcome outcome =
        m_run->prepare({m_start->text(), m_end->text(), kind, m_decimals->text()});
    // Only a decimals stop calls stopAtDecimals with the decimals edit.
    if (outcome.stop == BookStop::Decimals)
        stopAtDecimals(m_decimals);
    // Every outcome except a decimals stop resets WorkDate, including stops on a month. A decimals
    // stop keeps WorkDate as it was.
    if (outcome.stop != BookStop::Decimals)
        m_session.resetWorkDate(); // a run that got past its decimals starts from today
    // Any stop returns before the paper is asked for.
    if (outcome.stop != BookStop::None)
        return;
    // choosePaper's text is passed on as it is to renderTrialBalance; only its Excel meaning is
    // tested here.
    const QString paper = choosePaper();
    if (report::paperChoiceFrom(paper) == report::PaperChoice::Excel) {
        shell::WaitCursor busy; // (1)
        (void)saveTrialBalanceSheet(outcome.book, outcome.decimals, m_session, m_prompter);
    } else {
        // doc is declared outside the inner block so the busy cursor ends before showDocument
        // displays the preview or the error.
        core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
        {
            shell::WaitCursor busy; // (1)
            const TrialBalanceNames names{m_session.CurrentCompanyName,
                                          m_start->text(),
                                          m_end->text(),
                                          m_session.CurrentUserName,
                                          outcome.amountFormat,
                                          outcome.decimals,
                                          m_signatures->block(),
                                          shell::PrintDateText(m_session)};
            // The print date is the session clock's today.
            doc = renderTrialBalance(outcome.book, paper, names, m_session.clock.today());
        }
        showDocument(doc);
    }
    // This reset runs after both the workbook branch and the preview branch.
    m_session.resetWorkDate();
}

// Only the first month is emptied; the second month, the kind and the decimals keep their values.
void TfrmTrail::cancel() {
    m_start->clear();
    m_session.resetWorkDate();
}

} // namespace books::ui
