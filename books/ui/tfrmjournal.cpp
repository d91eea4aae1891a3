// tfrmjournal.cpp: the journal window: inputs, the run and the preview. Invariants:
// tfrmjournal.h.

#include "books/ui/tfrmjournal.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/lookupstore.h"
#include "accounts/ui/lookuppicker.h"
#include "books/journal.h"
#include "books/journallayout.h"
#include "books/journalsource.h"
#include "books/journalstore.h"
#include "books/ui/bookwindowparts.h"
#include "report/pagedreport.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

// Help topic passed to layoutWithToolBar for the 操作說明 button.
constexpr int kHelpTopic = 13;

} // namespace

// BookWindow gets only the object name and caption here, unlike the other book windows, which also
// pass a zoom mode and a paper dialog.
TfrmJournal::TfrmJournal(db::Database& company, shell::SessionContext& session,
                         shell::Prompter& prompter, QWidget* parent)
    : BookWindow({"TfrmJournal", caption()}, session, prompter, parent),
      m_store(std::make_unique<JournalStore>(company)),
      m_lookups(std::make_unique<accounts::LookupStore>(company)) {
    // Unlike the other book windows, false is passed as the second argument to layoutWithToolBar.
    QVBoxLayout* layout = layoutWithToolBar(kHelpTopic, false);

    m_day1 = dateEdit("edDay1", session, this);
    m_day2 = dateEdit("edDay2", session, this);
    QHBoxLayout* decimals = decimalsRow("edDec", this, &m_dec);
    // The window filters the decimals box itself, so eventFilter can check the value when the box
    // loses focus.
    m_dec->installEventFilter(this);
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edUser"));
    auto* bnUser = new QToolButton(this);
    bnUser->setObjectName(QStringLiteral("bnUser"));
    bnUser->setText(QStringLiteral("..."));
    connect(bnUser, &QToolButton::clicked, this, &TfrmJournal::pickUser);
    // The paper group is built without the spreadsheet choice.
    m_paper = new PaperBox(false, this);
    m_margins = new MarginBoxes(this);

    auto* user = new QHBoxLayout;
    user->addWidget(m_user);
    user->addWidget(bnUser);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("開始日期"), m_day1);
    form->addRow(QStringLiteral("結束日期"), m_day2);
    form->addRow(decimals);
    form->addRow(QStringLiteral("會計人員"), user);
    form->addRow(m_paper);
    form->addRow(m_margins);

    auto* body = new QHBoxLayout;
    body->addLayout(form);
    body->addStretch(1);
    layout->addLayout(body);
    layout->addStretch(1);

    m_enter = new EnterMovesOn(this);
    // The Enter order runs through the dates, decimals and user, then the four margins; Enter in
    // the right margin, the last box, is given to runOnEnterIn.
    m_enter->watch({m_day1, m_day2, m_dec, m_user, m_margins->edTop(), m_margins->edBottom(),
                    m_margins->edLeft(), m_margins->edRight()});
    runOnEnterIn(m_margins->edRight());
}

TfrmJournal::~TfrmJournal() = default;

QString TfrmJournal::caption() {
    return QStringLiteral("日記簿");
}

void TfrmJournal::firstShown() {
    // The free showWorkDate fills both date boxes at once.
    showWorkDate(m_session, {m_day1, m_day2});
    // After the main window has docked the page and settled its own focus.
    QTimer::singleShot(0, m_day1, [this] { m_day1->setFocus(); });
}

// The check runs on a real focus loss only. If correctedDecimals yields a value, the box gets it,
// a warning shows and the focus goes back. Otherwise the text is rewritten as the number
// decimalsFrom reads from it.
bool TfrmJournal::eventFilter(QObject* watched, QEvent* event) {
    // A message box or another window taking the focus is no leaving of the box.
    if (watched == m_dec && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (const std::optional<QString> corrected = correctedDecimals(m_dec->text())) {
            m_dec->setText(*corrected);
            // The message box takes the focus with ActiveWindowFocusReason, which the test above
            // ignores, so the warning does not trigger the check again.
            m_prompter.warning(QStringLiteral("小數位數必須是 0,1,2")); // (1)
            m_dec->setFocus();
        } else {
            m_dec->setText(QString::number(*decimalsFrom(m_dec->text())));
        }
    }
    // The base filter returns false, so the focus-out always goes on to the box.
    return QWidget::eventFilter(watched, event);
}

void TfrmJournal::pickUser() {
    if (auto name = accounts::ui::TfrmUserw::pick(*m_lookups, m_prompter, this))
        m_user->setText(*name);
}

// The decimals are checked before the busy cursor goes up; a failure returns the focus to edDec.
void TfrmJournal::run() {
    if (!journalDecimals(m_dec->text(), m_prompter)) {
        m_dec->setFocus();
        return;
    }
    std::optional<JournalRun> journal;
    std::optional<report::PageSetup> page;
    {
        shell::WaitCursor busy;
        const auto dates = storedDates(m_day1, m_day2, m_session, m_prompter);
        if (!dates)
            return;
        QLineEdit* wrongMargin = nullptr;
        // On nullopt, margins points wrongMargin at the first box that is not a number of at least
        // 0, which then gets the focus.
        const std::optional<BookMargins> margins = m_margins->margins(&wrongMargin);
        if (!margins) {
            m_prompter.warning(QStringLiteral("紙張邊界必須是不小於 0 的數值"));
            wrongMargin->setFocus();
            return;
        }
        page = bookPage(m_paper->choice(), *margins);
        // runJournal gets the stored yyyymmdd dates; a nullopt result ends the run after the
        // block.
        journal = runJournal(*m_store, m_prompter, m_dec->text(), dates->first, dates->second);
    }
    if (!journal)
        return;
    // The range label is built from the display texts, not the stored dates.
    const JournalPrintTexts texts{m_session.CurrentCompanyName,
                                  journalRangeLabel(m_day1->text(), m_day2->text()), m_user->text(),
                                  m_session.CurrentUserName};
    report::RenderOptions options;
    options.printDate = m_session.clock.today();
    options.dateText = shell::PrintDateText(m_session);
    const auto pages = [&] {
        shell::WaitCursor busy; // counting the pages reads the whole range once
        // The layout and the line source are handed over together; JournalLineSource reads from
        // m_store with the run's range when the pages are built.
        return report::PagesOnDemand::open(
            journalLayout(*page, texts, journal->decimals),
            std::make_unique<JournalLineSource>(*m_store, *journal, m_session), options);
    }();
    showPages(pages);
}

} // namespace books::ui
