// tfrmbe.cpp: the balance sheet window: options and their rules, the run, the preview and
// the spreadsheet.
// Invariants:
//   (1) The busy cursor is restored on every way out of a run.
//   (2) The checks, figures and layouts are those of ledgora-cli (statements/).

#include "statements/ui/tfrmbe.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/lookupstore.h"
#include "accounts/ui/lookuppicker.h"
#include "report/signaturesettings.h"
#include "report/signaturestore.h"
#include "report/spreadsheet.h"
#include "report/ui/previewwindow.h"
#include "report/ui/signaturepanel.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/runkeys.h"
#include "shell/ui/waitcursor.h"
#include "statements/balancesheetcomparativelayout.h"
#include "statements/balancesheetexport.h"
#include "statements/balancesheetlayout.h"
#include "statements/balancesheetrun.h"

namespace statements::ui {

namespace {

// Help topic that the 操作說明 button passes to shell::showHelp.
constexpr int kHelpTopic = 21;

// A radio group box with its buttons (ids 0, 1, ...); the first `checked` is selected.
QButtonGroup* radioGroup(QWidget* owner, QGroupBox* box, const QStringList& items, int checked) {
    // Buttons get ids 0, 1, … in item order, which the Kind and Format enums and run() rely on. A
    // checked value of -1 leaves every button off.
    auto* group = new QButtonGroup(owner);
    auto* layout = new QHBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
        button->setChecked(i == checked);
    }
    return group;
}

void clearGroup(QButtonGroup* group) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is dropped while
    // every button is cleared and then restored. This leaves checkedId() at -1.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

// These values equal the button ids that radioGroup gives m_reportName and m_reportType.
enum Kind { kSingle = 0, kComparative = 1 };
enum Format { kAccountForm = 0, kReportForm = 1 };

} // namespace

TfrmBE::TfrmBE(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
               QWidget* parent)
    : QWidget(parent), m_company(company), m_session(session), m_prompter(prompter),
      m_lookups(std::make_unique<accounts::LookupStore>(company)),
      m_signatureStore(std::make_unique<report::SignatureStore>(company)),
      m_choosePaper([](bool withSpreadsheet, QWidget* owner) {
          // The default paper dialog offers the spreadsheet choice only when asked for it;
          // setPaperChooser can replace this.
          return withSpreadsheet ? report::TfrmPaperSize1::ask(owner)
                                 : report::TfrmPaperSize::ask(owner);
      }),
      m_preview([this](const report::Document& doc, report::ZoomMode zoom, QWidget* owner) {
          report::PreviewWindow::preview(doc, zoom, m_prompter, owner);
      }) {
    setWindowTitle(QStringLiteral("資產負債表"));
    auto* toolbar = new QToolBar(this);
    const shell::RunActions tools{
        toolbar->addAction(QStringLiteral("確定"), this, &TfrmBE::run),
        toolbar->addAction(QStringLiteral("取消"), this, &TfrmBE::cancel),
        toolbar->addAction(QStringLiteral("操作說明"), this, [] { shell::showHelp(kHelpTopic); }),
        toolbar->addAction(QStringLiteral("離開"), this, &QWidget::close)};
    tools.run->setObjectName(QStringLiteral("tbSave"));
    tools.exit->setObjectName(QStringLiteral("tbExit"));
    shell::setRunKeys(this, tools);

    m_dayS = new QLineEdit(this);
    // Both month edits use the session's month mask, which is also the mask showEvent fits the
    // work month to.
    m_dayS->setInputMask(m_session.MonthEditMask);
    m_compareDay = new QLineEdit(this);
    m_compareDay->setInputMask(m_session.MonthEditMask);
    // Decimals start at "0". run() validates this text, and a failed comparative check puts "0"
    // back.
    m_dec = new QLineEdit(QStringLiteral("0"), this);
    m_dec->setMaximumWidth(40);
    m_user = new QLineEdit(this);
    auto* bnUser = new QToolButton(this);
    bnUser->setText(QStringLiteral("..."));
    connect(bnUser, &QToolButton::clicked, this, &TfrmBE::pickUser);
    // Enter in the date moves on to the next control, while Enter in the accountant field triggers
    // the same action as 確定.
    connect(m_dayS, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    shell::runOnEnter(m_user, tools.run);

    auto* nameBox = new QGroupBox(QStringLiteral("報表種類"), this);
    m_reportName =
        radioGroup(this, nameBox,
                   {QStringLiteral("單一資產負債表"), QStringLiteral("比較資產負債表")}, kSingle);
    m_typeBox = new QGroupBox(QStringLiteral("報表格式"), this);
    // 報告式 (id 1) is the initial format.
    m_reportType = radioGroup(this, m_typeBox, {QStringLiteral("帳戶式"), QStringLiteral("報告式")},
                              kReportForm);
    auto* detailBox = new QGroupBox(QStringLiteral("會計科目類別"), this);
    m_reportDetail =
        radioGroup(this, detailBox, {QStringLiteral("總帳科目"), QStringLiteral("明細科目")}, 0);
    m_reportTrueBox = new QGroupBox(QStringLiteral("報表內容"), this);
    // The 實際 box is hidden, but applyKindRules still checks, clears, enables and disables it.
    m_reportTrue = radioGroup(this, m_reportTrueBox, {QStringLiteral("實際")}, 0);
    m_reportTrueBox->hide();
    m_compareBox = new QGroupBox(QStringLiteral("比較方式"), this);
    // With -1 no comparison is selected at start. Clicking its only button enables and focuses the
    // comparison month.
    m_compare = radioGroup(this, m_compareBox, {QStringLiteral("跨年度實際額相比")}, -1);

    // Clicking either kind re-applies the rules: id 1 applies the comparative rules and id 0 the
    // single ones.
    connect(m_reportName, &QButtonGroup::idClicked, this,
            [this](int id) { applyKindRules(id == kComparative); });
    // Only 帳戶式 triggers the single rules, which clear the comparison choice and its month.
    // Choosing 報告式 changes nothing else.
    connect(m_reportType, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == kAccountForm)
            applyKindRules(false);
    });
    connect(m_compare, &QButtonGroup::idClicked, this, [this] {
        m_compareDay->setEnabled(true);
        m_compareDay->setFocus();
        // 報告式 is selected even though the comparative rules disabled the format box, so run() sees
        // reportForm true.
        m_reportType->button(kReportForm)->setChecked(true);
    });

    auto* decRow = new QHBoxLayout;
    decRow->addWidget(new QLabel(QStringLiteral("金額部分之小數點後"), this));
    decRow->addWidget(m_dec);
    decRow->addWidget(new QLabel(QStringLiteral("位四捨五入"), this));
    decRow->addStretch(1);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(m_user);
    userRow->addWidget(bnUser);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("日期"), m_dayS);
    form->addRow(nameBox);
    form->addRow(m_typeBox);
    form->addRow(detailBox);
    form->addRow(m_reportTrueBox);
    form->addRow(m_compareBox);
    form->addRow(QStringLiteral("起訖年度/月份(跨年度)"), m_compareDay);
    form->addRow(decRow);
    form->addRow(QStringLiteral("會計人員"), userRow);

    // The signature settings are stored under the report key "Blce". The panel edits them, and
    // run() takes the panel's block for the printout.
    m_signatureSettings = std::make_unique<report::SignatureSettings>(
        *m_signatureStore, m_prompter,
        report::SignatureOptions{QStringLiteral("Blce"), 4, m_session.CurrentUserName, true});
    m_signature = new report::SignaturePanel(*m_signatureSettings, this);

    auto* body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addWidget(m_signature, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(body);
    layout->addStretch(1);
    // Tab (and Enter) order: top to bottom as the boxes are seen.
    QList<QWidget*> order{m_dayS};
    // Tab order runs from the date through every radio button, group by group, then the comparison
    // month, decimals, accountant and picker. Each neighbouring pair is chained with setTabOrder.
    for (QButtonGroup* g : {m_reportName, m_reportType, m_reportDetail, m_compare})
        for (QAbstractButton* b : g->buttons())
            order << b;
    order << m_compareDay << m_dec << m_user << bnUser;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Starts in the single-statement state: the comparison is cleared and disabled, 實際 is checked
    // and the format is enabled.
    applyKindRules(false);
}

TfrmBE::~TfrmBE() = default;

// Comparative rules clear 實際 and the format and disable their boxes, leaving checkedId -1 for
// run(). The comparison box opens, but the month edit keeps its state until the comparison button
// is clicked.
void TfrmBE::applyKindRules(bool comparative) {
    if (comparative) {
        clearGroup(m_reportTrue);
        m_reportTrueBox->setEnabled(false);
        m_compareBox->setEnabled(true);
        clearGroup(m_reportType);
        m_typeBox->setEnabled(false);
        return;
    }
    // Single rules clear the comparison and also empty and disable its month, so run() reads
    // acrossYears false and an empty compareMonth.
    clearGroup(m_compare);
    m_compareBox->setEnabled(false);
    m_reportTrueBox->setEnabled(true);
    m_reportTrue->button(0)->setChecked(true);
    m_compareDay->clear();
    m_compareDay->setEnabled(false);
    m_typeBox->setEnabled(true);
}

void TfrmBE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show fills in the month, so a window shown again keeps what the user typed.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The first six characters of the stored work date become the display month, fitted to the
    // edit's mask.
    m_dayS->setText(shell::FitDigitsToMask(
        shell::StoredToDisplayMonth(m_session.WorkDateText.left(6), m_session),
        m_session.MonthEditMask));
    m_dayS->setFocus();
}

void TfrmBE::closeEvent(QCloseEvent* event) {
    // Closing resets the session's work date, just as 取消 does.
    m_session.resetWorkDate();
    QWidget::closeEvent(event);
}

void TfrmBE::cancel() {
    // Only the date is cleared; the options, decimals and accountant stay as they were.
    m_dayS->clear();
    m_session.resetWorkDate();
    m_dayS->setFocus();
}

void TfrmBE::pickUser() {
    // An empty optional from the picker leaves the field unchanged.
    if (auto name = accounts::ui::TfrmUserw::pick(*m_lookups, m_prompter, this))
        m_user->setText(*name);
}

void TfrmBE::run() {
    BalanceSheetRequest request;
    request.comparative = m_reportName->checkedId() == kComparative;
    // Any checked id other than 帳戶式 counts as report form. This includes -1, which is left after
    // the comparative rules clear the format.
    request.reportForm = m_reportType->checkedId() != kAccountForm;
    // True only while the single comparison button (id 0) is checked.
    request.acrossYears = m_compare->checkedId() == 0;
    request.level =
        m_reportDetail->checkedId() == 1 ? BalanceSheetLevel::Detail : BalanceSheetLevel::General;
    request.month = m_dayS->text();
    request.compareMonth = m_compareDay->text();
    request.decimals = m_dec->text();

    BalanceSheetRun runner(m_company, m_session, m_prompter);
    BalanceSheetField field = BalanceSheetField::None;
    // check() reports the failing field through the out-parameter. Decimals, Month and
    // CompareMonth move focus; any other field just ends the run.
    const std::optional<BalanceSheetChecked> checked = runner.check(request, &field);
    if (!checked) {
        if (field == BalanceSheetField::Decimals) {
            // A bad decimals entry is reset to "0" only for the comparative statement; the single
            // one keeps the text for editing.
            if (request.comparative)
                m_dec->setText(QStringLiteral("0"));
            m_dec->setFocus();
        } else if (field == BalanceSheetField::Month) {
            m_dayS->setFocus();
        } else if (field == BalanceSheetField::CompareMonth) {
            m_compareDay->setFocus();
        }
        return;
    }
    // The print data is built once from the checked request and shared by both kinds. It carries
    // day2 formatted for display, today's date and the print-date text.
    const StatementPrint print{m_session.CurrentCompanyName,
                               m_session.CurrentUserName,
                               m_signature->block(),
                               checked->decimals,
                               shell::FormatStoredDate(checked->day2, m_session),
                               m_session.clock.today(),
                               shell::PrintDateText(m_session)};

    // For the comparative statement the build runs first under the wait cursor. The paper is asked
    // for only if a sheet came back, and without the spreadsheet choice.
    if (request.comparative) {
        std::optional<ComparativeBalanceSheet> sheet;
        {
            shell::WaitCursor busy;
            sheet = runner.comparative(request, *checked);
        }
        // An empty result ends the run without any message here.
        if (!sheet)
            return;
        const QString paper = m_choosePaper(false, this);
        // The comparison month is passed before the main month, and both are trimmed.
        auto doc = renderComparative(
            *sheet, paper, {print, request.compareMonth.trimmed(), request.month.trimmed()});
        if (!doc) {
            m_prompter.error(doc.error().detail);
            return;
        }
        // The comparative statement previews at actual size, the single one at page width.
        m_preview(*doc, report::ZoomMode::Actual, this);
        return;
    }

    // For the single statement the paper, with the spreadsheet choice, is asked for before the
    // build. The build therefore runs whatever the answer was.
    const QString paper = m_choosePaper(true, this);
    std::optional<BalanceSheet> sheet;
    {
        shell::WaitCursor busy;
        sheet = runner.single(request, *checked);
    }
    if (!sheet)
        return;
    // The answer "Excel" switches to the workbook path instead of a printed layout.
    if (paper == QLatin1String("Excel")) {
        const report::Spreadsheet workbook =
            balanceSheetSpreadsheet(*sheet, print, m_session.clock.today());
        // The file path comes from the workbook's sheet name in the documents folder. A path error
        // is reported the same way as a failed save.
        auto path = report::documentsPathFor(workbook.sheetName());
        core::Status saved = path ? workbook.save(*path) : core::Status(path.error());
        if (!saved) {
            m_prompter.warning(report::spreadsheetFailureMessage(saved.error()));
            return;
        }
        // Recorded only after a successful save, so lastSpreadsheet() keeps its previous value
        // when a save fails.
        m_lastSpreadsheet = *path;
        m_prompter.information(report::spreadsheetSavedMessage(*path));
        return;
    }
    auto doc = renderBalanceSheet(*sheet, paper, print);
    if (!doc) {
        m_prompter.error(doc.error().detail);
        return;
    }
    m_preview(*doc, report::ZoomMode::PageWidth, this);
}

} // namespace statements::ui
