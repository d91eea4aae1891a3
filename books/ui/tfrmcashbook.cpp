// tfrmcashbook.cpp: the cash book window: its inputs, the run with its progress and preview,
// cancel and exit (contract in tfrmcashbook.h). The book itself: books/cashbook.h.

#include "books/ui/tfrmcashbook.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "books/cashbook.h"
#include "books/cashbooklayout.h"
#include "books/ui/bookwindowparts.h"
#include "report/pagedreport.h"
#include "report/signaturesettings.h"
#include "report/ui/signaturepanel.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

// Help topic passed to the tool bar's 操作說明 button through layoutWithToolBar.
constexpr int kHelpTopic = 33;

} // namespace

// m_run and m_signatureSettings are declared before the widget pointers, so both exist before the
// body runs; the SignaturePanel made below keeps a reference to *m_signatureSettings, so the
// settings must outlive it.
TfrmCashBook::TfrmCashBook(db::Database& company, shell::SessionContext& session,
                           shell::Prompter& prompter, QWidget* parent)
    : BookWindow({"TfrmCashBook", QStringLiteral("現金簿"), report::ZoomMode::PageWidth,
                  &report::TfrmPaperSize::ask},
                 session, prompter, parent),
      m_run(std::make_unique<CashBookRun>(company, session, prompter)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          report::SignatureStore(company), prompter,
          report::SignatureOptions{QStringLiteral("Cash"), 4, session.CurrentUserName, false})) {
    // The returned layout already carries the tool bar at its top, and everything added below
    // stacks under it.
    QVBoxLayout* layout = layoutWithToolBar(kHelpTopic);

    m_start = dateEdit("DateEdit1", session, this);
    m_end = dateEdit("DateEdit2", session, this);
    QGridLayout* dates = dateRangeGrid(m_start, m_end, this);
    // Stretching the empty third column keeps the labels and date boxes at their natural width on
    // the left.
    dates->setColumnStretch(2, 1);
    layout->addLayout(dates);
    // decimalsRow sets m_decimals through the out-pointer, so m_decimals is null before this line;
    // the watch list and runOnEnterIn below depend on it.
    layout->addLayout(decimalsRow("Edit1", this, &m_decimals));
    m_signatures = new report::SignaturePanel(*m_signatureSettings, this);
    layout->addWidget(m_signatures);
    layout->addStretch(1);

    // The filter is parented to the window, so it is deleted with it; the watch order is the Enter
    // order: start, end, decimals.
    auto* enter = new EnterMovesOn(this);
    enter->watch({m_start, m_end, m_decimals});
    runOnEnterIn(m_decimals);
}

TfrmCashBook::~TfrmCashBook() = default;

void TfrmCashBook::firstShown() {
    // Both boxes show the same WorkDate, so the range starts as one day.
    m_start->showWorkDate();
    m_end->showWorkDate();
    m_start->setFocus();
}

// prepare checks the three texts; outcome.stop tells which check stopped the run. A stop at the
// decimals keeps WorkDate as it is. Any other stop resets WorkDate to today and then returns
// without a report. Only BookStop::None goes on to the preview.
void TfrmCashBook::run() {
    const CashBookOutcome outcome =
        m_run->prepare({m_start->text(), m_end->text(), m_decimals->text()});
    if (outcome.stop == BookStop::Decimals)
        stopAtDecimals(m_decimals);
    if (outcome.stop != BookStop::Decimals)
        m_session.resetWorkDate(); // a run that got past its decimals starts from today
    if (outcome.stop != BookStop::None)
        return;
    const QString paper = choosePaper();
    // The lambda scopes the busy cursor, so it is restored when the pages have been opened and
    // before the preview shows.
    const auto pages = [&] {
        shell::WaitCursor busy; // (1)
        // The row count only sizes the progress window; the book is already read by prepare.
        runBookProgress(this, static_cast<int>(outcome.book.rows.size()));
        const CashBookNames names{
            m_session.CurrentCompanyName,   m_start->text(),      m_end->text(),
            m_session.CurrentUserName,      outcome.amountFormat, m_signatures->block(),
            shell::PrintDateText(m_session)};
        report::RenderOptions options;
        options.printDate = m_session.clock.today();
        // The footer date text reuses names.printDateText, so PrintDateText is called once per
        // run.
        options.dateText = names.printDateText;
        return report::PagesOnDemand::open(cashBookLayout(outcome.book, paper, names),
                                           cashBookRows(outcome.book), options);
    }();
    showPages(pages);
    m_session.resetWorkDate();
}

// Only the two dates are emptied; the decimals and the signature panel keep their values.
void TfrmCashBook::cancel() {
    m_session.resetWorkDate();
    m_start->clear();
    m_end->clear();
    m_start->setFocus();
}

} // namespace books::ui
