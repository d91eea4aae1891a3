// tfrmcounter.cpp: the offset balances window (contract in tfrmcounter.h).

#include "books/ui/tfrmcounter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "books/bookreportparts.h"
#include "books/offsetbalanceslayout.h"
#include "books/ui/bookwindowparts.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"

namespace books::ui {

namespace {

// Help topic passed to layoutWithToolBar for the 操作說明 button.
constexpr int kHelpTopic = 14;

} // namespace

// Unlike the other book windows there is no run object; the company connection is kept so that run
// can read the balances itself.
TfrmCounter::TfrmCounter(db::Database& company, shell::SessionContext& session,
                         shell::Prompter& prompter, QWidget* parent)
    : BookWindow({"TfrmCounter", QStringLiteral("對沖科目餘額表"), report::ZoomMode::PageWidth,
                  &report::TfrmPaperSize::ask},
                 session, prompter, parent),
      m_company(company) {
    QVBoxLayout* layout = layoutWithToolBar(kHelpTopic);
    m_num1 = new QLineEdit(this);
    m_num1->setObjectName(QStringLiteral("edNum1"));
    // The length caps of 6 and 10 bound what can be typed for the account and the sub-account.
    m_num1->setMaxLength(6);
    m_num2 = new QLineEdit(this);
    m_num2->setObjectName(QStringLiteral("edNum2"));
    m_num2->setMaxLength(10);
    m_date = new CalendarEdit(CalendarEdit::Kind::Date, session, this);
    m_date->setObjectName(QStringLiteral("DateEdit1"));
    m_settled = new QCheckBox(QStringLiteral("含已沖完項目"), this);
    m_settled->setObjectName(QStringLiteral("cbSettled"));

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("會計科目"), this), 0, 0);
    inputs->addWidget(m_num1, 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("子目"), this), 0, 2);
    inputs->addWidget(m_num2, 0, 3);
    inputs->addWidget(new QLabel(QStringLiteral("截止日期"), this), 1, 0);
    inputs->addWidget(m_date, 1, 1);
    // The check box spans columns 1 to 3 under the date; the empty column 4 takes the extra width.
    inputs->addWidget(m_settled, 2, 1, 1, 3);
    inputs->setColumnStretch(4, 1);
    layout->addLayout(inputs);
    layout->addLayout(decimalsRow("Edit1", this, &m_decimals));
    layout->addStretch(1);

    auto* enter = new EnterMovesOn(this);
    // The check box is in the Enter order, so Enter on it moves on to the decimals box.
    enter->watch({m_num1, m_num2, m_date, m_settled, m_decimals});
    runOnEnterIn(m_decimals);
}

TfrmCounter::~TfrmCounter() = default;

// Returned as a QLineEdit, so callers need not include CalendarEdit.
QLineEdit* TfrmCounter::dateEdit() const {
    return m_date;
}

void TfrmCounter::firstShown() {
    m_date->showWorkDate();
    m_num1->setFocus();
}

// The checks run in a fixed order: decimals, then the date, then the read. A bad decimals value
// stops the run before the date is parsed, and focus goes to the first input that failed.
void TfrmCounter::run() {
    const std::optional<int> decimals = checkBookDecimals(m_decimals->text(), m_prompter);
    if (!decimals) {
        stopAtDecimals(m_decimals);
        return;
    }
    // The display text is turned into the stored date; on nullopt the prompter has already spoken
    // and only the focus is moved.
    const auto day = shell::DisplayToStoredDate(m_date->text(), m_session, m_prompter);
    if (!day) {
        m_date->setFocus();
        return;
    }
    // WorkDate is reset only after both checks pass; a failed check leaves it as picked.
    m_session.resetWorkDate(); // the window owns the session: the run only reads it
    // The chosen decimals go into the session's AmountFormat, which renderOffsetBalances reads
    // from the same session below.
    m_session.AmountFormat = bookRunFormat(*decimals);
    // The result is assigned inside the block below; the placeholder error is overwritten before
    // it is read.
    core::Result<OffsetBalances> balances = core::makeError(core::ErrorCode::Failed, {});
    {
        // The busy cursor covers only the read, so it is back to normal before any warning
        // appears.
        shell::WaitCursor busy;
        balances = readOffsetBalances(
            m_company, {m_num1->text(), m_num2->text(), *day, m_settled->isChecked()});
    }
    if (!balances) {
        m_prompter.warning(balances.error().detail);
        m_num1->setFocus();
        return;
    }
    // An account without items warns and stops before the paper is asked.
    if (balances->items.isEmpty()) {
        warnNoData(m_prompter);
        return;
    }
    const QString paper = choosePaper();
    // An empty paper name ends the run with no preview.
    if (paper.isEmpty())
        return;
    core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
    {
        shell::WaitCursor busy;
        doc = renderOffsetBalances(*balances, paper, m_session);
    }
    showDocument(doc);
}

// The check box and the decimals box keep their values.
void TfrmCounter::cancel() {
    m_session.resetWorkDate();
    m_num1->clear();
    m_num2->clear();
    m_date->clear();
}

} // namespace books::ui
