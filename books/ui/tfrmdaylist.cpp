// tfrmdaylist.cpp: the daily summary window (contract in tfrmdaylist.h). The summary itself:
// books/daylist.h.

#include "books/ui/tfrmdaylist.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/lookupstore.h"
#include "accounts/ui/lookuppicker.h"
#include "books/daylist.h"
#include "books/daylistlayout.h"
#include "books/ui/bookwindowparts.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

// Help topic passed to layoutWithToolBar for the 操作說明 button.
constexpr int kHelpTopic = 17;

} // namespace

// The run object and the lookup store share the company connection; the lookup store serves only
// the user picker.
TfrmDayList::TfrmDayList(db::Database& company, shell::SessionContext& session,
                         shell::Prompter& prompter, QWidget* parent)
    : BookWindow({"TfrmDayList", QStringLiteral("日計表"), report::ZoomMode::PageWidth,
                  &report::TfrmPaperSize::ask},
                 session, prompter, parent),
      m_run(std::make_unique<DayListRun>(company, session, prompter)),
      m_lookups(std::make_unique<accounts::LookupStore>(company)) {
    QVBoxLayout* layout = layoutWithToolBar(kHelpTopic);

    m_date = new CalendarEdit(CalendarEdit::Kind::Date, session, this);
    m_date->setObjectName(QStringLiteral("DateEdit1"));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edtUser"));
    // The button sits to the right of edtUser and opens pickUser.
    auto* sbUserW = new QToolButton(this);
    sbUserW->setObjectName(QStringLiteral("sbUserW"));
    sbUserW->setText(QStringLiteral("..."));
    connect(sbUserW, &QToolButton::clicked, this, &TfrmDayList::pickUser);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(m_user);
    userRow->addWidget(sbUserW);
    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("日期"), this), 0, 0);
    inputs->addWidget(m_date, 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("會計人員"), this), 1, 0);
    inputs->addLayout(userRow, 1, 1);
    inputs->setColumnStretch(2, 1);
    layout->addLayout(inputs);
    layout->addLayout(decimalsRow("Edit1", this, &m_decimals));
    layout->addStretch(1);

    auto* enter = new EnterMovesOn(this);
    // The picker button is not watched, so Enter goes from edtUser straight to the decimals box.
    enter->watch({m_date, m_user, m_decimals});
    runOnEnterIn(m_decimals);
}

TfrmDayList::~TfrmDayList() = default;

// isWindow() is true only when the window is free-standing rather than docked, so a docked page is
// neither resized nor moved.
void TfrmDayList::firstShown() {
    // A free-standing window opens over the middle of the main window, not at a corner.
    if (QWidget* owner = parentWidget(); owner && isWindow()) {
        // expandedTo keeps at least 420 by 180 even when the size hint is smaller.
        resize(sizeHint().expandedTo(QSize(420, 180)));
        // The window's center is moved onto the owner's frame center. For example, with the owner
        // centered at (600,400) and a 420 by 180 window whose rect().center() is (209,89), the
        // window moves to (391,311).
        move(owner->frameGeometry().center() - rect().center());
    }
    m_date->showWorkDate();
    m_date->setFocus();
}

// Only a name actually picked is written; otherwise edtUser keeps its text.
void TfrmDayList::pickUser() {
    if (auto name = accounts::ui::TfrmUserw::pick(*m_lookups, m_prompter, this))
        m_user->setText(*name);
}

void TfrmDayList::run() {
    // Only the date and the decimals are checked; the 會計人員 text is not checked and only goes into
    // the printed names.
    const DayListOutcome outcome = m_run->prepare({m_date->text(), m_decimals->text()});
    // A stop at the decimals keeps WorkDate; any other outcome resets it before the stop test
    // below.
    if (outcome.stop == BookStop::Decimals)
        stopAtDecimals(m_decimals);
    if (outcome.stop != BookStop::Decimals)
        m_session.resetWorkDate(); // a run that got past its decimals starts from today
    if (outcome.stop != BookStop::None)
        return;
    const QString paper = choosePaper();
    core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
    {
        // The busy cursor is restored when this block ends, before showDocument.
        shell::WaitCursor busy; // (1)
        runBookProgress(this, static_cast<int>(outcome.rows.size()));
        const DayListNames names{m_session.CurrentCompanyName, m_user->text(),
                                 m_session.CurrentUserName, outcome.amountFormat,
                                 shell::PrintDateText(m_session)};
        // The summary is rendered with the session clock's today as its print date.
        doc = renderDayList(outcome.rows, paper, names, m_session.clock.today());
    }
    showDocument(doc);
    m_session.resetWorkDate();
}

// Only the date is emptied; 會計人員 and the decimals keep their text.
void TfrmDayList::cancel() {
    m_session.resetWorkDate();
    m_date->clear();
}

} // namespace books::ui
