// tfrmie.cpp: the income statement window: its controls and their enabling rules, the run,
// the paper choice, the preview and the workbook. Invariants: tfrmie.h.

#include "statements/ui/tfrmie.h"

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
#include "shell/ui/helpviewer.h"
#include "shell/ui/runkeys.h"
#include "shell/ui/waitcursor.h"
#include "statements/incomestatementsheet.h"
#include "statements/ui/incomepresent.h"

namespace statements {

namespace {

// Help topic that the 操作說明 button shows.
constexpr int kHelpTopic = 20;

// Names the box and gives the group to the box as owner, with buttons stacked vertically. Ids run
// 0, 1, … in item order, and a checked value of -1 selects none.
QButtonGroup* radioGroup(QGroupBox* box, const char* name, const QStringList& items, int checked) {
    box->setObjectName(QString::fromLatin1(name));
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
        button->setChecked(i == checked);
    }
    return group;
}

// Unchecks every button of an exclusive group.
void clearGroup(QButtonGroup* group) {
    // Exclusivity has to be off while unchecking, otherwise the checked button would stay on.
    // Afterwards checkedId() is -1.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

// Keeps only digit characters, so a masked text such as "12/34" with separators and blanks becomes
// "1234". Text with no digits gives an empty string.
QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

TfrmIE::TfrmIE(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
               QWidget* parent)
    : QWidget(parent), m_company(company), m_session(session), m_prompter(prompter),
      m_signatureStore(std::make_unique<report::SignatureStore>(company)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          *m_signatureStore, prompter,
          report::SignatureOptions{QStringLiteral("IE"), 4, session.CurrentUserName, true})) {
    setObjectName(QStringLiteral("TfrmIE"));
    setWindowTitle(caption());

    auto* toolbar = new QToolBar(this);
    const shell::RunActions tools{
        toolbar->addAction(QStringLiteral("確定"), this, &TfrmIE::run),
        toolbar->addAction(QStringLiteral("取消"), this, &TfrmIE::cancel),
        toolbar->addAction(QStringLiteral("操作說明"), this, [] { shell::showHelp(kHelpTopic); }),
        toolbar->addAction(QStringLiteral("離開"), this, &TfrmIE::exit)};
    tools.run->setObjectName(QStringLiteral("tbSave"));
    tools.cancel->setObjectName(QStringLiteral("tbCancel"));
    tools.help->setObjectName(QStringLiteral("tbhelp"));
    tools.exit->setObjectName(QStringLiteral("tbExit"));
    shell::setRunKeys(this, tools);

    // Four month edits: 0 and 1 hold the period, 2 and 3 the comparison period. Each edit's event
    // filter turns Enter into moving to the next control.
    for (int i = 0; i < 4; ++i) {
        m_dates[i] = new QLineEdit(this);
        m_dates[i]->setObjectName(QStringLiteral("DateEdit%1").arg(i + 1));
        m_dates[i]->setInputMask(session.MonthEditMask);
        m_dates[i]->setMaximumWidth(110);
        m_dates[i]->installEventFilter(this);
    }
    auto* typeBox = new QGroupBox(QStringLiteral("損益表種類 "), this);
    m_type = radioGroup(typeBox, "edReportType",
                        {QStringLiteral("單一損益表"), QStringLiteral("比較損益表")}, 0);
    m_contextBox = new QGroupBox(QStringLiteral("損益表內容"), this);
    m_context = radioGroup(m_contextBox, "edReportContext",
                           {QStringLiteral("實際"), QStringLiteral("預算")}, 0);
    m_compareBox = new QGroupBox(QStringLiteral("比較報表選項"), this);
    // No comparison is selected at start (-1). Ids 0 and 1 bring their own second period; id 2
    // does not.
    m_compare = radioGroup(m_compareBox, "RadioGroup3",
                           {QStringLiteral("各年度實際額相比"), QStringLiteral("各年度預算額相比"),
                            QStringLiteral("本年度實際額與預算額相比 ")},
                           -1);
    auto* levelBox = new QGroupBox(QStringLiteral("會計科目類別"), this);
    m_level = radioGroup(levelBox, "RadioGroup5",
                         {QStringLiteral("總帳科目"), QStringLiteral("明細科目")}, 0);
    m_decimals = new QLineEdit(QStringLiteral("0"), this);
    m_decimals->setObjectName(QStringLiteral("Edit1"));
    m_decimals->setMaximumWidth(40);
    // The decimals edit is filtered for its focus-out check, not for Enter; runOnEnter makes Enter
    // there run the statement.
    m_decimals->installEventFilter(this);
    shell::runOnEnter(m_decimals, tools.run);

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("起訖年度/月份"), this), 0, 0);
    dates->addWidget(m_dates[0], 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("至"), this), 0, 2);
    dates->addWidget(m_dates[1], 0, 3);
    dates->addWidget(new QLabel(QStringLiteral("起訖年度/月份(比較年度)"), this), 1, 0);
    dates->addWidget(m_dates[2], 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("至"), this), 1, 2);
    dates->addWidget(m_dates[3], 1, 3);
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(new QLabel(QStringLiteral("金額部分之小數點後"), this));
    decimals->addWidget(m_decimals);
    decimals->addWidget(new QLabel(QStringLiteral("位四捨五入"), this));
    decimals->addStretch(1);
    dates->addLayout(decimals, 2, 0, 1, 4);
    dates->setColumnStretch(4, 1); // the boxes stay beside their "至", the room goes right

    auto* options = new QHBoxLayout;
    options->addWidget(typeBox);
    options->addWidget(m_contextBox);
    options->addWidget(m_compareBox);
    options->addWidget(levelBox);
    options->addStretch(1);

    m_signature = new report::SignaturePanel(*m_signatureSettings, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(dates);
    layout->addLayout(options);
    layout->addWidget(m_signature);
    layout->addStretch(1);

    connect(m_type, &QButtonGroup::idClicked, this, &TfrmIE::typeChosen);
    connect(m_compare, &QButtonGroup::idClicked, this, &TfrmIE::comparisonChosen);
    // Sets the initial single-statement state before the window is first shown.
    typeChosen(0);
}

TfrmIE::~TfrmIE() = default;

QString TfrmIE::caption() {
    return QStringLiteral("本期損益表");
}

void TfrmIE::typeChosen(int id) {
    // Single clears the comparison and checks 實際. Comparative clears the content, so request()
    // reads Actual from checkedId -1. Either way the comparison dates stay disabled until
    // comparisonChosen enables them.
    const bool single = id == 0;
    if (single) {
        clearGroup(m_compare);
        m_context->button(0)->setChecked(true);
    } else {
        clearGroup(m_context);
    }
    m_compareBox->setEnabled(!single);
    m_contextBox->setEnabled(single);
    m_dates[2]->setEnabled(false);
    m_dates[3]->setEnabled(false);
}

void TfrmIE::comparisonChosen(int id) {
    // Only the year-against-year options (ids 0 and 1) open the comparison period. Enabling
    // empties both edits and focuses the first; id 2 disables them and keeps their text.
    const bool ownPeriod = id == 0 || id == 1;
    for (int i : {2, 3}) {
        m_dates[i]->setEnabled(ownPeriod);
        if (ownPeriod)
            m_dates[i]->clear();
    }
    if (ownPeriod)
        m_dates[2]->setFocus();
}

bool TfrmIE::eventFilter(QObject* watched, QEvent* event) {
    // Enter in any filtered edit except decimals moves focus forward and is consumed there.
    if (event->type() == QEvent::KeyPress && watched != m_decimals) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // A failed decimals check sends focus back, deferred by a zero timer so the focus change
    // already under way finishes first. The focus-out itself still passes on to the base filter.
    if (event->type() == QEvent::FocusOut && watched == m_decimals &&
        !checkDecimalsEdit(m_decimals->text(), m_prompter))
        QTimer::singleShot(0, m_decimals, [this] { m_decimals->setFocus(); });
    return QWidget::eventFilter(watched, event);
}

void TfrmIE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    // Fills both period edits with the work month, on the first show only.
    m_shownOnce = true;
    const QString month = shell::FitDigitsToMask(
        shell::StoredToDisplayMonth(m_session.WorkDateText.left(6), m_session),
        m_session.MonthEditMask);
    m_dates[0]->setText(month);
    m_dates[1]->setText(month);
    m_dates[0]->setFocus();
}

std::optional<IncomeStatementRequest> TfrmIE::request() {
    IncomeStatementRequest r;
    r.kind = m_type->checkedId() == 1 ? StatementKind::Comparative : StatementKind::Single;
    r.content = m_context->checkedId() == 1 ? StatementContent::Budget : StatementContent::Actual;
    // A single statement always carries compareOption -1.
    r.compareOption = r.kind == StatementKind::Comparative ? m_compare->checkedId() : -1;
    r.level = m_level->checkedId() == 1 ? AccountLevel::Detail : AccountLevel::General;
    r.decimals = m_decimals->text();
    std::array<QString*, 4> stored{&r.start, &r.end, &r.start2, &r.end2};
    std::array<QString*, 4> texts{&r.startText, &r.endText, &r.start2Text, &r.end2Text};
    // Follows the same rule as comparisonChosen: only options 0 and 1 have a second period of
    // their own.
    const bool ownSecond = r.compareOption == 0 || r.compareOption == 1;
    for (int i = 0; i < 4; ++i) {
        // The digit text is kept for every edit, whether or not it gets converted.
        const QString digits = digitsOf(m_dates[i]->text());
        *texts[i] = digits;
        // Comparison edits are skipped when the option has no period of its own or they are empty,
        // which leaves start2 and end2 unset. The first period is always converted, even when
        // empty.
        if (i >= 2 && (!ownSecond || digits.isEmpty()))
            continue;
        // A failed conversion focuses that edit and ends the request with nullopt.
        auto converted = shell::DisplayToStoredDate(digits, m_session, m_prompter);
        if (!converted) {
            m_dates[i]->setFocus();
            return std::nullopt;
        }
        *stored[i] = converted->left(6);
    }
    return r;
}

void TfrmIE::run() {
    if (m_type->checkedId() == 1 && m_compare->checkedId() < 0)
        return; // no statement for a comparison not chosen
    const std::optional<IncomeStatementRequest> wanted = request();
    if (!wanted)
        return;
    IncomeStatementOutcome outcome;
    {
        shell::WaitCursor busy;
        // The run takes the whole request, and its outcome names the field to focus on when it
        // stops.
        outcome = runIncomeStatement(m_company, m_session, m_prompter, *wanted);
    }
    if (outcome.focus == RunFocus::None || outcome.focus == RunFocus::Start2)
        m_session.resetWorkDate(); // the run got past its decimals and its first period
    // Start and Start2 refocus their edits, and Decimals also resets the text to "0". Section and
    // None leave focus where it is.
    if (!outcome.report) {
        switch (outcome.focus) {
        case RunFocus::Start:
            m_dates[0]->setFocus();
            break;
        case RunFocus::Start2:
            m_dates[2]->setFocus();
            break;
        case RunFocus::Decimals:
            m_decimals->setText(QStringLiteral("0"));
            m_decimals->setFocus();
            break;
        case RunFocus::None:
        case RunFocus::Section:
            break;
        }
        return;
    }
    present(*outcome.report);
}

void TfrmIE::present(const IncomeStatementReport& statement) {
    // The sheet maker is set only for exportable statements, so presentIncomeStatement offers the
    // workbook choice only then.
    SheetMaker sheet;
    if (statement.exportable())
        sheet = [this, &statement] {
            // Capturing statement by reference holds because presentIncomeStatement calls the
            // maker before it returns. The print date is today as yyyy/MM/dd.
            return incomeStatementSheet(
                m_company, statement,
                m_session.clock.today().toString(QStringLiteral("yyyy/MM/dd")));
        };
    presentIncomeStatement(statement, m_signature->block(), m_session, m_prompter, this, sheet);
}

void TfrmIE::cancel() {
    // Resets the work date and empties the main period; the comparison period, options and
    // decimals stay.
    m_session.resetWorkDate();
    m_dates[0]->clear();
    m_dates[1]->clear();
}

void TfrmIE::exit() {
    // Resets the session's work date before the window closes.
    m_session.resetWorkDate();
    close();
}

} // namespace statements
