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
#include "report/ui/previewwindow.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

constexpr int kHelpTopic = 17;

} // namespace

TfrmDayList::TfrmDayList(db::Database& company, shell::SessionContext& session,
                         shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter),
      m_run(std::make_unique<DayListRun>(company, session, prompter)),
      m_lookups(std::make_unique<accounts::LookupStore>(company)),
      m_choosePaper([](QWidget* owner) { return report::TfrmPaperSize::ask(owner); }),
      m_preview([this](const report::Document& doc, QWidget* owner) {
          report::PreviewWindow::preview(doc, report::ZoomMode::PageWidth, m_prompter, owner);
      }) {
    setObjectName(QStringLiteral("TfrmDayList"));
    setWindowTitle(QStringLiteral("日計表"));
    auto* layout = new QVBoxLayout(this);
    const BookToolBar bar = addBookToolBar(this, layout, kHelpTopic);
    connect(bar.tbSave, &QAction::triggered, this, &TfrmDayList::run);
    connect(bar.tbCancel, &QAction::triggered, this, &TfrmDayList::cancel);
    connect(bar.tbExit, &QAction::triggered, this, &TfrmDayList::exit);

    m_date = new CalendarEdit(CalendarEdit::Kind::Date, session, this);
    m_date->setObjectName(QStringLiteral("DateEdit1"));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edtUser"));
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
    enter->watch({m_date, m_user, m_decimals});
}

TfrmDayList::~TfrmDayList() = default;

void TfrmDayList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // A free-standing window opens over the middle of the main window, not at a corner.
    if (QWidget* owner = parentWidget(); owner && isWindow()) {
        resize(sizeHint().expandedTo(QSize(420, 180)));
        move(owner->frameGeometry().center() - rect().center());
    }
    m_date->showWorkDate();
    m_date->setFocus();
}

void TfrmDayList::pickUser() {
    if (auto name = accounts::ui::TfrmUserw::pick(*m_lookups, m_prompter, this))
        m_user->setText(*name);
}

void TfrmDayList::run() {
    const DayListOutcome outcome = m_run->prepare({m_date->text(), m_decimals->text()});
    if (outcome.stop == BookStop::Decimals) {
        m_decimals->setText(QStringLiteral("0"));
        m_decimals->setFocus();
        return;
    }
    if (outcome.stop != BookStop::None)
        return;
    const QString paper = m_choosePaper(this);
    core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
    {
        shell::WaitCursor busy; // (1)
        runBookProgress(this, static_cast<int>(outcome.rows.size()));
        const DayListNames names{m_session.CurrentCompanyName, m_user->text(),
                                 m_session.CurrentUserName, m_session.AmountFormat};
        doc = renderDayList(outcome.rows, paper, names, m_session.clock.today());
    }
    if (!doc)
        m_prompter.error(doc.error().detail);
    else
        m_preview(*doc, this);
    m_session.resetWorkDate();
}

void TfrmDayList::cancel() {
    m_session.resetWorkDate();
    m_date->clear();
}

void TfrmDayList::exit() {
    m_session.resetWorkDate();
    close();
}

} // namespace books::ui
