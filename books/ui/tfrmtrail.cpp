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
#include "report/ui/previewwindow.h"
#include "report/ui/signaturepanel.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

constexpr int kHelpTopic = 18;

} // namespace

TfrmTrail::TfrmTrail(db::Database& company, shell::SessionContext& session,
                     shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter),
      m_run(std::make_unique<TrialBalanceRun>(company, session, prompter)),
      m_signatureStore(std::make_unique<report::SignatureStore>(company)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          *m_signatureStore, prompter,
          report::SignatureOptions{QStringLiteral("Trail"), 4, session.CurrentUserName, false})),
      m_choosePaper([](QWidget* owner) { return report::TfrmPaperSize1::ask(owner); }),
      m_preview([this](const report::Document& doc, QWidget* owner) {
          report::PreviewWindow::preview(doc, report::ZoomMode::PageWidth, m_prompter, owner);
      }) {
    setObjectName(QStringLiteral("TfrmTrail"));
    setWindowTitle(QStringLiteral("試算表"));
    auto* layout = new QVBoxLayout(this);
    const BookToolBar bar = addBookToolBar(this, layout, kHelpTopic);
    connect(bar.tbSave, &QAction::triggered, this, &TfrmTrail::run);
    connect(bar.tbCancel, &QAction::triggered, this, &TfrmTrail::cancel);
    connect(bar.tbExit, &QAction::triggered, this, &TfrmTrail::exit);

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
}

TfrmTrail::~TfrmTrail() = default;

void TfrmTrail::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_start->showWorkDate();
    m_end->showWorkDate();
    m_start->setFocus();
}

void TfrmTrail::run() {
    const TrialKind kind = m_kind->checkedId() == 1 ? TrialKind::AfterClosing : TrialKind::Adjusted;
    TrialBalanceOutcome outcome =
        m_run->prepare({m_start->text(), m_end->text(), kind, m_decimals->text()});
    if (outcome.stop == BookStop::Decimals) {
        m_decimals->setText(QStringLiteral("0"));
        m_decimals->setFocus();
        return;
    }
    if (outcome.stop != BookStop::None)
        return;
    const QString paper = m_choosePaper(this);
    if (report::paperChoiceFrom(paper) == report::PaperChoice::Excel) {
        shell::WaitCursor busy; // (1)
        (void)saveTrialBalanceSheet(outcome.book, outcome.decimals, m_session, m_prompter);
    } else {
        core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
        {
            shell::WaitCursor busy; // (1)
            const TrialBalanceNames names{
                m_session.CurrentCompanyName, m_start->text(),        m_end->text(),
                m_session.CurrentUserName,    m_session.AmountFormat, outcome.decimals,
                m_signatures->block()};
            doc = renderTrialBalance(outcome.book, paper, names, m_session.clock.today());
        }
        if (!doc)
            m_prompter.error(doc.error().detail);
        else
            m_preview(*doc, this);
    }
    m_session.resetWorkDate();
}

void TfrmTrail::cancel() {
    m_start->clear();
    m_session.resetWorkDate();
}

void TfrmTrail::exit() {
    m_session.resetWorkDate();
    close();
}

} // namespace books::ui
