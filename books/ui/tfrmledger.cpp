// tfrmledger.cpp: the ledger window: inputs, the run, the preview or the workbook.
// Invariants: tfrmledger.h.

#include "books/ui/tfrmledger.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "accounts/accountstore.h"
#include "accounts/ui/tfrmsbjdw.h"
#include "books/ledger.h"
#include "books/ledgerlayout.h"
#include "books/ledgerstore.h"
#include "books/ledgerworkbook.h"
#include "books/ui/bookwindowparts.h"
#include "report/pagedreport.h"
#include "report/signaturesettings.h"
#include "report/signaturestore.h"
#include "report/spreadsheet.h"
#include "report/ui/signaturepanel.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

// Help topic that bnHelp passes to shell::showHelp.
constexpr int kHelpTopic = 14;

// Creates an edit that its parent owns and sets its object name from the Latin-1 text, so the edit
// can be looked up by that name.
QLineEdit* namedEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// Both stores and the signature settings work on the company database; the signature settings use
// the report key "Ladger". The default workbook path is documentsPathFor(title). When that call
// fails, the path is an empty string, and run() turns an empty path into an I/O failure rather
// than saving.
TfrmLedger::TfrmLedger(db::Database& company, shell::SessionContext& session,
                       shell::Prompter& prompter, QWidget* parent)
    : BookWindow({"TfrmLedger", caption(), report::ZoomMode::Actual}, session, prompter, parent),
      m_store(std::make_unique<LedgerStore>(company)),
      m_accounts(std::make_unique<accounts::AccountStore>(company)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          report::SignatureStore(company), prompter,
          report::SignatureOptions{QStringLiteral("Ladger"), 4, session.CurrentUserName, false})),
      m_workbookPath([](const QString& title) {
          const core::Result<QString> path = report::documentsPathFor(title);
          return path ? *path : QString();
      }) {
    m_dayS = dateEdit("edDayS", session, this);
    m_dayE = dateEdit("edDayE", session, this);
    // decimalsRow returns the row layout and writes the edit it creates into m_dec.
    QHBoxLayout* decimals = decimalsRow("edDec", this, &m_dec);

    auto* reportBox = new QGroupBox(this);
    reportBox->setObjectName(QStringLiteral("edReport"));
    m_report = new QButtonGroup(this);
    auto* reportRow = new QVBoxLayout(reportBox);
    // A button's id is its index here. run() casts that id to LedgerKind, and showDetailBounds
    // treats id 2 as the detail ledger, so this order must match both.
    const QString kinds[] = {QStringLiteral("總分類帳 (含明細)"),
                             QStringLiteral("總分類帳 (不含明細)"), QStringLiteral("明細分類帳")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(kinds[i], reportBox);
        m_report->addButton(button, i);
        reportRow->addWidget(button);
    }
    // Checking button 0 before the toggle signal is connected means showDetailBounds is not
    // triggered here; the call at the end of the constructor sets the first visibility instead.
    m_report->button(0)->setChecked(true);
    // idToggled fires for the button that was unchecked as well as the one that was checked; the
    // slot only re-reads checkedId, so running it twice gives the same result.
    connect(m_report, &QButtonGroup::idToggled, this, [this] { showDetailBounds(); });

    // The 1a/1b edits are the start and end general accounts; the 2a/2b edits are the matching
    // detail accounts.
    m_num1a = namedEdit("edNum1a", this);
    m_num1b = namedEdit("edNum1b", this);
    m_num2a = namedEdit("edNum2a", this);
    m_num2b = namedEdit("edNum2b", this);
    auto* bnNumA = new QPushButton(QStringLiteral("..."), this);
    bnNumA->setObjectName(QStringLiteral("bnNumA"));
    auto* bnNumB = new QPushButton(QStringLiteral("..."), this);
    bnNumB->setObjectName(QStringLiteral("bnNumB"));
    connect(bnNumA, &QPushButton::clicked, this, [this] { pickAccount(true); });
    connect(bnNumB, &QPushButton::clicked, this, [this] { pickAccount(false); });
    // Row 1 holds the general accounts with their pickers. Row 2 holds the detail accounts in the
    // same columns, with no pickers, because a picker fills both edits of its pair.
    auto* accounts = new QGridLayout;
    accounts->addWidget(new QLabel(QStringLiteral("開始科目"), this), 0, 1);
    accounts->addWidget(new QLabel(QStringLiteral("截止科目"), this), 0, 3);
    accounts->addWidget(new QLabel(QStringLiteral("總帳科目"), this), 1, 0);
    accounts->addWidget(m_num1a, 1, 1);
    accounts->addWidget(bnNumA, 1, 2);
    accounts->addWidget(m_num1b, 1, 3);
    accounts->addWidget(bnNumB, 1, 4);
    accounts->addWidget(m_num2a, 2, 1);
    accounts->addWidget(m_num2b, 2, 3);

    m_paper = new PaperBox(true, this);
    m_margins = new MarginBoxes(this);
    m_signature = new report::SignaturePanel(*m_signatureSettings, this);

    QGridLayout* dates = dateRangeGrid(m_dayS, m_dayE, this);

    auto* bnGo = new QPushButton(QStringLiteral("確定(&O)"), this);
    bnGo->setObjectName(QStringLiteral("bnGo"));
    auto* bnHelp = new QPushButton(QStringLiteral("操作說明"), this);
    bnHelp->setObjectName(QStringLiteral("bnHelp"));
    auto* bnClose = new QPushButton(QStringLiteral("離開(&X)"), this);
    bnClose->setObjectName(QStringLiteral("bnClose"));
    connect(bnGo, &QPushButton::clicked, this, &TfrmLedger::run);
    connect(bnHelp, &QPushButton::clicked, this, [] { shell::showHelp(kHelpTopic); });
    connect(bnClose, &QPushButton::clicked, this, &TfrmLedger::exit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnGo);
    buttons->addWidget(bnHelp);
    buttons->addWidget(bnClose);
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(dates);
    left->addLayout(decimals);
    left->addWidget(reportBox);
    left->addLayout(accounts);
    left->addWidget(m_paper);
    left->addWidget(m_margins);
    auto* right = new QVBoxLayout;
    right->addWidget(m_signature);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right);
    body->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // eventFilter treats any watched QLineEdit other than m_dec as a margin box, so only these
    // five edits may be given this filter.
    m_dec->installEventFilter(this);
    for (QLineEdit* margin :
         {m_margins->edTop(), m_margins->edBottom(), m_margins->edLeft(), m_margins->edRight()})
        margin->installEventFilter(this);
    m_enter = new EnterMovesOn(this);
    m_enter->watch({m_dayS, m_dayE, m_dec, m_num1a, m_num2a, m_num1b, m_num2b, m_margins->edTop(),
                    m_margins->edBottom(), m_margins->edLeft(), m_margins->edRight()});
    // Enter and Tab go from a general account to its detail account, then to the end pair.
    setTabOrder(m_num1a, m_num2a);
    setTabOrder(m_num2a, m_num1b);
    setTabOrder(m_num1b, m_num2b);
    // Kind 0 is checked at this point, so the two detail edits start out hidden.
    showDetailBounds();
}

TfrmLedger::~TfrmLedger() = default;

QString TfrmLedger::caption() {
    return QStringLiteral("分類帳");
}

void TfrmLedger::showDetailBounds() {
    // Only id 2 (明細分類帳) shows the detail-account edits; both general ledgers hide them.
    const bool detail = m_report->checkedId() == 2;
    m_num2a->setVisible(detail);
    m_num2b->setVisible(detail);
}

void TfrmLedger::firstShown() {
    // Both date edits are filled from the session's WorkDate.
    showWorkDate(m_session, {m_dayS, m_dayE});
    // After the main window has docked the page and settled its own focus.
    QTimer::singleShot(0, m_dayS, [this] { m_dayS->setFocus(); });
}

// Only FocusOut is examined. Every path ends in QWidget::eventFilter, so the event is never
// consumed, and the check runs after the focus has already moved.
bool TfrmLedger::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    // A message box or another window taking the focus is no leaving of the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return QWidget::eventFilter(watched, event);
    if (watched == m_dec) {
        // correctedDecimals yields a value only when the text is invalid. For example, "7" becomes
        // "2" and "x" becomes "0". The focus is taken back before the warning is shown.
        if (const std::optional<QString> corrected = correctedDecimals(m_dec->text())) {
            m_dec->setFocus();
            m_prompter.warning(QStringLiteral("金額小數位數必須是 0,1,2"));
            m_dec->setText(*corrected);
        }
    } else if (auto* margin = qobject_cast<QLineEdit*>(watched)) {
        // A margin that is not a number, or is below 0, keeps its text; only the focus is pulled
        // back.
        if (!marginFrom(margin->text())) {
            m_prompter.warning(QStringLiteral("必須是不小於 0 的數值"));
            margin->setFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmLedger::pickAccount(bool start) {
    // An empty result (nothing picked) leaves both edits unchanged; otherwise the start or end
    // pair gets num_1 and num_2.
    const auto picked = accounts::ui::TfrmSBJDW::pick(*m_accounts, m_prompter, this);
    if (!picked)
        return;
    (start ? m_num1a : m_num1b)->setText(picked->account.num_1);
    (start ? m_num2a : m_num2b)->setText(picked->account.num_2);
}

void TfrmLedger::run() {
    // Wrong decimals stop the run before the busy cursor or any date check.
    if (!ledgerDecimals(m_dec->text(), m_prompter)) {
        m_dec->setFocus();
        return;
    }
    std::optional<LedgerRun> run;
    std::optional<report::PageSetup> page;
    const report::PaperChoice paper = m_paper->choice();
    {
        // The cursor lives only until the end of this block. It is restored on each early return
        // here and before any message or output further down.
        shell::WaitCursor busy; // (3)
        const auto dates = storedDates(m_dayS, m_dayE, m_session, m_prompter);
        if (!dates)
            return;
        QLineEdit* wrongMargin = nullptr;
        // When margins() fails it must also set wrongMargin; that box then gets the focus.
        const std::optional<BookMargins> margins = m_margins->margins(&wrongMargin);
        if (!margins) {
            m_prompter.warning(QStringLiteral("必須是不小於 0 的數值"));
            wrongMargin->setFocus();
            return;
        }
        // The page is worked out even for the Excel choice, but only the paged preview uses it.
        page = bookPage(paper, *margins);
        LedgerRequest request;
        // qBound keeps the kind within 0..2. For example, a checkedId of -1 (no button checked)
        // becomes 0, the general ledger with details.
        request.kind = static_cast<LedgerKind>(qBound(0, m_report->checkedId(), 2));
        request.dayS = dates->first;
        request.dayE = dates->second;
        // The order is start general, start detail, end general, end detail. The detail edits are
        // passed even when they are hidden.
        request.range = {m_num1a->text(), m_num2a->text(), m_num1b->text(), m_num2b->text()};
        // The decimals text is handed over again; an empty result means the run stopped, and
        // nothing is shown.
        run = runLedger(*m_store, m_session, m_prompter, m_dec->text(), request);
    }
    if (!run)
        return;
    const Ledger& ledger = run->ledger;
    if (paper == report::PaperChoice::Excel) {
        // The file name comes from the title of the ledger kind.
        const QString path = m_workbookPath(ledgerTitle(ledger.kind));
        const report::Spreadsheet sheet =
            ledgerWorkbook(ledger, run->decimals, m_session.CurrentCompanyName, m_session,
                           m_session.clock.today());
        const core::Status saved =
            path.isEmpty() ? core::Status(core::makeError(core::ErrorCode::Io, QString()))
                           : sheet.save(path);
        if (!saved) {
            m_prompter.error(report::spreadsheetFailureMessage(saved.error()));
            return;
        }
        // The second argument is true for both general ledgers and false for the detail ledger.
        m_prompter.information(
            report::spreadsheetSavedMessage(path, ledger.kind != LedgerKind::Detail)); // (4)
        return;
    }
    // The panel's block is copied, and its name slot 4 is always replaced with the current user,
    // whatever the panel holds.
    report::SignatureBlock block = m_signature->block();
    block.names[4] = m_session.CurrentUserName;
    const LedgerPrintTexts texts{
        m_session.CurrentCompanyName, ledgerPeriodLabel(ledger.request, m_session),
        ledgerAccountLabel(ledger), block, shell::PrintDateText(m_session)};
    report::RenderOptions options;
    options.printDate = m_session.clock.today();
    options.dateText = texts.printDateText;
    // The lambda runs at once, so the busy cursor covers only the layout and is restored before
    // the error box or the preview appears.
    const auto pages = [&] {
        shell::WaitCursor busy; // counting the pages lays the whole book out once
        return report::PagesOnDemand::open(ledgerLayout(ledger, run->decimals, *page, texts),
                                           ledgerRows(ledger, run->decimals), options);
    }();
    if (!pages) {
        // The fixed message and the error detail are joined by "\r".
        m_prompter.error(QStringLiteral("匯製報表時發生錯誤\r") + pages.error().detail);
        return;
    }
    showPages(pages);
}

} // namespace books::ui
