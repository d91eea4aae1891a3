// tfrmsectionie.cpp: the department and project income statement windows (invariants in the
// header).

#include "statements/ui/tfrmsectionie.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "report/signaturesettings.h"
#include "report/ui/signaturepanel.h"
#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/runkeys.h"
#include "shell/ui/waitcursor.h"
#include "statements/sectionincomesheet.h"
#include "statements/ui/incomepresent.h"

namespace statements {

namespace {

// Keeps only the digit characters of a date edit's text, so mask separators and anything else that
// is not a digit drop out; "113/05" gives "11305".
QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

// m_signatureSettings is built from *m_signatureStore in the initializer list, which works because
// the store is declared first in the class and members are initialized in declaration order.
TfrmSectionIE::TfrmSectionIE(SectionKind section, db::Database& company,
                             shell::SessionContext& session, shell::Prompter& prompter,
                             QWidget* parent)
    : QWidget(parent), m_section(section), m_company(company), m_session(session),
      m_prompter(prompter), m_signatureStore(std::make_unique<report::SignatureStore>(company)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          *m_signatureStore, prompter,
          report::SignatureOptions{QStringLiteral("IE"), 4, session.CurrentUserName, true})) {
    const bool project = section == SectionKind::Project;
    // One class serves both windows; the section chosen here also picks the caption, the code's
    // maximum length and the labels below.
    setObjectName(project ? QStringLiteral("TfrmPrjIE") : QStringLiteral("TfrmDeptIE"));
    setWindowTitle(caption(section));

    auto* toolbar = new QToolBar(this);
    // RunActions takes the run, cancel, third and exit actions in that order; the third slot is
    // left null because this window has no help button.
    const shell::RunActions tools{
        toolbar->addAction(QStringLiteral("確定"), this, &TfrmSectionIE::run),
        toolbar->addAction(QStringLiteral("取消"), this, &TfrmSectionIE::cancel), nullptr,
        toolbar->addAction(QStringLiteral("離開"), this, &TfrmSectionIE::exit)};
    tools.run->setObjectName(QStringLiteral("tbSave"));
    tools.cancel->setObjectName(QStringLiteral("tbCancel"));
    tools.exit->setObjectName(QStringLiteral("tbExit"));
    shell::setRunKeys(this, tools);

    // Only two date edits exist here; each takes the session's month mask and is filtered so that
    // Enter moves the focus on.
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new QLineEdit(this);
        m_dates[i]->setObjectName(QStringLiteral("DateEdit%1").arg(i + 1));
        m_dates[i]->setInputMask(session.MonthEditMask);
        m_dates[i]->setMaximumWidth(110);
        m_dates[i]->installEventFilter(this);
    }
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edCode"));
    // A project code may be up to 10 characters and a department code up to 6.
    m_code->setMaxLength(project ? 10 : 6);
    m_code->setMaximumWidth(110);
    m_code->installEventFilter(this);

    auto* levelBox = new QGroupBox(QStringLiteral("會計科目類別"), this);
    levelBox->setObjectName(QStringLiteral("RadioGroup5"));
    m_level = new QButtonGroup(levelBox);
    auto* levelLayout = new QHBoxLayout(levelBox);
    const QStringList levels{QStringLiteral("總帳科目"), QStringLiteral("明細科目")};
    for (int i = 0; i < levels.size(); ++i) {
        auto* button = new QRadioButton(levels[i], levelBox);
        // The first level button starts checked, so checkedId() is 0 rather than -1; request()
        // maps every id other than 1 to General.
        button->setChecked(i == 0);
        button->installEventFilter(this);
        m_level->addButton(button, i);
        levelLayout->addWidget(button);
    }

    m_decimals = new QLineEdit(QStringLiteral("0"), this);
    m_decimals->setObjectName(QStringLiteral("Edit1"));
    m_decimals->setMaximumWidth(40);
    m_decimals->installEventFilter(this);
    // Enter in Edit1 runs the statement through runOnEnter; eventFilter skips key presses for
    // m_decimals so that it does not swallow this Enter.
    shell::runOnEnter(m_decimals, tools.run);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("起訖年度/月份"), this), 0, 0);
    fields->addWidget(m_dates[0], 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("至"), this), 0, 2);
    fields->addWidget(m_dates[1], 0, 3);
    fields->addWidget(
        new QLabel(project ? QStringLiteral("專案代號") : QStringLiteral("部門代號"), this), 1, 0);
    fields->addWidget(m_code, 1, 1);
    fields->addWidget(new QLabel(project ? QStringLiteral("(空白：全部專案並列)")
                                         : QStringLiteral("(空白：全部部門並列)"),
                                 this),
                      1, 2, 1, 3);
    fields->addWidget(levelBox, 2, 0, 1, 4);
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(new QLabel(QStringLiteral("金額部分之小數點後"), this));
    decimals->addWidget(m_decimals);
    decimals->addWidget(new QLabel(QStringLiteral("位四捨五入"), this));
    decimals->addStretch(1);
    fields->addLayout(decimals, 3, 0, 1, 4);
    // The empty fifth column takes all extra width, which keeps the fields packed to the left.
    fields->setColumnStretch(5, 1);

    m_signature = new report::SignaturePanel(*m_signatureSettings, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(fields);
    layout->addWidget(m_signature);
    layout->addStretch(1);
    // The tab order is dates, code, the first level button, then decimals, matching the order in
    // which Enter moves through the fields.
    setTabOrder(m_dates[0], m_dates[1]);
    setTabOrder(m_dates[1], m_code);
    setTabOrder(m_code, m_level->button(0));
    setTabOrder(m_level->button(0), m_decimals);
}

TfrmSectionIE::~TfrmSectionIE() = default;

QString TfrmSectionIE::caption(SectionKind section) {
    return section == SectionKind::Project ? QStringLiteral("專案損益分析")
                                           : QStringLiteral("部門損益分析");
}

bool TfrmSectionIE::eventFilter(QObject* watched, QEvent* event) {
    // Key presses are handled for every filtered widget except the decimals edit, whose Enter is
    // left to runOnEnter.
    if (event->type() == QEvent::KeyPress && watched != m_decimals) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The level's radio buttons pass on to the decimals, the last field.
            if (m_level->buttons().contains(static_cast<QAbstractButton*>(watched)))
                m_decimals->setFocus();
            else
                focusNextChild();
            // Returning true consumes the Enter, so the focused widget does not act on it as well.
            return true;
        }
    }
    // When the decimals text fails its check on focus out, the focus is put back on the next
    // event-loop pass, after the focus change in progress has finished; setting it at once would
    // be undone by that change.
    if (event->type() == QEvent::FocusOut && watched == m_decimals &&
        !checkDecimalsEdit(m_decimals->text(), m_prompter))
        QTimer::singleShot(0, m_decimals, [this] { m_decimals->setFocus(); });
    return QWidget::eventFilter(watched, event);
}

void TfrmSectionIE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The dates are filled only on the first show, so showing the window again keeps whatever the
    // user typed.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Only the first six characters of the stored work date are taken; they are converted to
    // display form and fitted to the month mask.
    const QString month = shell::FitDigitsToMask(
        shell::StoredToDisplayMonth(m_session.WorkDateText.left(6), m_session),
        m_session.MonthEditMask);
    m_dates[0]->setText(month);
    m_dates[1]->setText(month);
    m_dates[0]->setFocus();
}

// The dates are checked in order; the first one that fails conversion takes the focus and nullopt
// is returned, so DateEdit2 is not checked while DateEdit1 is bad.
std::optional<IncomeStatementRequest> TfrmSectionIE::request() {
    IncomeStatementRequest r;
    r.section = m_section;
    // A code that is empty after trimming asks for every department or project side by side, as
    // the label beside the field says.
    r.sectionCode = m_code->text().trimmed();
    r.level = m_level->checkedId() == 1 ? AccountLevel::Detail : AccountLevel::General;
    r.decimals = m_decimals->text();
    // The paired pointers let one loop fill start/startText and end/endText.
    std::array<QString*, 2> stored{&r.start, &r.end};
    std::array<QString*, 2> texts{&r.startText, &r.endText};
    for (int i = 0; i < 2; ++i) {
        const QString digits = digitsOf(m_dates[i]->text());
        *texts[i] = digits;
        auto converted = shell::DisplayToStoredDate(digits, m_session, m_prompter);
        if (!converted) {
            m_dates[i]->setFocus();
            return std::nullopt;
        }
        *stored[i] = converted->left(6);
    }
    return r;
}

void TfrmSectionIE::run() {
    const std::optional<IncomeStatementRequest> wanted = request();
    if (!wanted)
        return;
    // The wait cursor lives in its own block, so it is gone before any focus change or
    // presentation below.
    IncomeStatementOutcome outcome;
    {
        shell::WaitCursor busy;
        outcome = runIncomeStatement(m_company, m_session, m_prompter, *wanted);
    }
    if (!outcome.report) {
        // On failure, the outcome names the field to return to: a bad decimals value is reset to
        // "0", a bad section code takes the focus, and anything else sends the focus back to
        // DateEdit1.
        switch (outcome.focus) {
        case RunFocus::Decimals:
            m_decimals->setText(QStringLiteral("0"));
            m_decimals->setFocus();
            break;
        case RunFocus::Section:
            m_code->setFocus();
            break;
        default:
            m_dates[0]->setFocus();
            break;
        }
        return;
    }
    const IncomeStatementReport& statement = *outcome.report;
    // The spreadsheet is built from the section sheet only when the presentation asks for it.
    presentIncomeStatement(
        statement, m_signature->block(), m_session, m_prompter, this,
        [&statement] { return core::Result<report::Spreadsheet>(sectionIncomeSheet(statement)); });
}

void TfrmSectionIE::cancel() {
    // Cancel clears the dates and the code but leaves the level and decimals as they are.
    m_session.resetWorkDate();
    m_dates[0]->clear();
    m_dates[1]->clear();
    m_code->clear();
}

void TfrmSectionIE::exit() {
    // WorkDate is reset to today before the window closes.
    m_session.resetWorkDate();
    close();
}

} // namespace statements
