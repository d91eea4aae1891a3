// tfrmsublist.cpp: the account list window: options, the run and its progress, the preview.
// Invariants:
//   (1) The busy cursor is restored on every way out of a run.
//   (2) The accountant's box changes only on a pick of the user picker.

#include "accounts/ui/tfrmsublist.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/accountlist.h"
#include "accounts/accountlistlayout.h"
#include "accounts/accountstore.h"
#include "accounts/lookupstore.h"
#include "accounts/ui/lookuppicker.h"
#include "report/ui/previewwindow.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/runkeys.h"
#include "shell/ui/tmprogresswnd.h"
#include "shell/ui/waitcursor.h"

namespace accounts::ui {

namespace {

// Topic opened by the 操作說明 button.
constexpr int kHelpTopic = 19;

} // namespace

// By default the paper comes from the paper-size dialog and the preview opens at page width. Tests
// replace both through the setters.
TfrmSubList::TfrmSubList(db::Database& company, const shell::SessionContext& session,
                         shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_store(std::make_unique<AccountStore>(company)),
      m_lookups(std::make_unique<LookupStore>(company)), m_session(session), m_prompter(prompter),
      m_choosePaper([](QWidget* owner) { return report::TfrmPaperSize::ask(owner); }),
      m_preview([this](const report::Document& doc, QWidget* owner) {
          report::PreviewWindow::preview(doc, report::ZoomMode::PageWidth, m_prompter, owner);
      }) {
    setWindowTitle(QStringLiteral("會計科目表"));
    auto* toolbar = new QToolBar(this);
    QAction* tbSave = toolbar->addAction(QStringLiteral("確定"), this, &TfrmSubList::run);
    QAction* tbhelp =
        toolbar->addAction(QStringLiteral("操作說明"), this, [] { shell::showHelp(kHelpTopic); });
    QAction* tbExit = toolbar->addAction(QStringLiteral("離開"), this, &QWidget::close);
    // The run keys are bound to 確定, 操作說明 and 離開. The second slot is left empty.
    shell::setRunKeys(this, {tbSave, nullptr, tbhelp, tbExit});

    m_withSubAccounts = new QCheckBox(QStringLiteral("含明細科目"), this);
    m_user = new QLineEdit(this);
    auto* sbUserW = new QToolButton(this);
    sbUserW->setText(QStringLiteral("..."));
    connect(sbUserW, &QToolButton::clicked, this, &TfrmSubList::pickUser);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(m_user);
    userRow->addWidget(sbUserW);
    auto* form = new QFormLayout;
    form->addRow(m_withSubAccounts);
    form->addRow(QStringLiteral("會計人員"), userRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(form);
    layout->addStretch(1);
}

TfrmSubList::~TfrmSubList() = default;

// For example, 12 rows give "資料處理中共12筆...".
QString TfrmSubList::progressCaption(int rows) {
    return QStringLiteral("資料處理中共") + QString::number(rows) + QStringLiteral("筆...");
}

void TfrmSubList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The accountant box takes the focus on every show, not only the first.
    m_user->setFocus();
}

void TfrmSubList::pickUser() {
    // Closing the picker without a pick leaves the box unchanged.
    if (auto name = TfrmUserw::pick(*m_lookups, m_prompter, this))
        m_user->setText(*name);
}

void TfrmSubList::run() {
    const bool withSubAccounts = m_withSubAccounts->isChecked();
    // The paper is asked for before the busy cursor starts, so the dialog shows the normal cursor.
    const QString paper = m_choosePaper(this);
    // Starts as an error so it can be declared outside the scope that builds it.
    core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
    {
        // The cursor is restored when this scope ends, including through the early return below.
        shell::WaitCursor busy;
        auto rows = accountListRows(*m_store, withSubAccounts);
        if (!rows) {
            m_prompter.error(rows.error().detail);
            return;
        }
        shell::TmProgressWnd progress(this);
        progress.setCaption(progressCaption(static_cast<int>(rows->size())));
        progress.setMax(static_cast<int>(rows->size()));
        {
            const auto shown = progress.ShowScoped();
            // The loop only advances the bar, one step per row, ending at the maximum.
            for (int i = 0; i < rows->size(); ++i)
                progress.SetPosition(i + 1);
        }
        // The report header gets the company, the accountant box's text, the signed-in user and
        // the print date. The list also gets today's date from the session clock.
        const AccountListNames names{m_session.CurrentCompanyName, m_user->text(),
                                     m_session.CurrentUserName, shell::PrintDateText(m_session)};
        doc = renderAccountList(*rows, paper, names, m_session.clock.today());
    }
    // Layout errors are reported after the busy cursor is gone.
    if (!doc) {
        m_prompter.error(doc.error().detail);
        return;
    }
    m_preview(*doc, this);
}

} // namespace accounts::ui
