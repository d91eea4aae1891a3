// tfrmsubj.cpp: the account window's widgets and the slots that translate them into the
// editor's operations.
// Invariants:
//   (1) Buttons, code boxes and the panel's enabled state come only from the editor
//       (applyState()); no slot sets them itself.
//   (2) The panel shows the current account while browsing and the draft while editing.
//   (3) After a save or delete the account grid is reloaded from the store and the saved
//       row (or the nearest one) becomes current.
// States: accounts/accounteditor.h.

#include "accounts/ui/tfrmsubj.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounts/accounteditor.h"
#include "accounts/accountstore.h"
#include "accounts/ui/accountmodels.h"
#include "accounts/ui/readonlygrid.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/tjzkeymove.h"

namespace accounts::ui {

namespace {

constexpr int kHelpTopic = 7;

} // namespace

// The store, rules and editor are built in member declaration order, each taking a reference to
// the one before it, so the header must keep these declarations in this order.
TfrmSUBJ::TfrmSUBJ(db::Database& company, const shell::SessionContext& session,
                   shell::Prompter& prompter, AccountRules::ExternalConnection external,
                   QWidget* parent)
    : QWidget(parent), m_store(std::make_unique<AccountStore>(company)),
      m_rules(std::make_unique<AccountRules>(*m_store, session, prompter, std::move(external))),
      m_editor(std::make_unique<AccountEditor>(*m_rules, prompter)), m_session(session),
      m_prompter(prompter) {
    setWindowTitle(QStringLiteral("會計科目"));
    // The widgets must exist before selectClass and applyState below touch them.
    build();
    (void)shell::TjzKeyMove::install(this);
    // The class tab bar already shows its first tab, so this loads the first class's groups
    // directly instead of going through currentChanged.
    selectClass(0);
    applyState();
}

TfrmSUBJ::~TfrmSUBJ() = default;

void TfrmSUBJ::build() {
    QToolBar* toolbar = buildToolBar();
    QWidget* overview = buildOverviewPage();
    QWidget* details = buildDetailsPage();
    m_pages = new QTabWidget(this);
    m_pages->addTab(overview, QStringLiteral("科目總覽"));
    m_pages->addTab(details, QStringLiteral("科目明細"));
    // Connected only after both pages are added, so the currentChanged that the first addTab emits
    // does not reach onPageChanged while the window is half built.
    connect(m_pages, &QTabWidget::currentChanged, this, &TfrmSUBJ::onPageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(m_pages, 1);
}

QToolBar* TfrmSUBJ::buildToolBar() {
    auto* toolbar = new QToolBar(this);
    // Each editing action is connected to its slot and returned, so applyState can enable or
    // disable it later.
    auto add = [&](const QString& caption, void (TfrmSUBJ::*slot)()) {
        QAction* a = toolbar->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_addLedger = add(QStringLiteral("新增總帳科目"), &TfrmSUBJ::addGeneralLedger);
    m_addSub = add(QStringLiteral("新增明細科目"), &TfrmSUBJ::addSubAccount);
    m_change = add(QStringLiteral("修改"), &TfrmSUBJ::change);
    m_remove = add(QStringLiteral("刪除"), &TfrmSUBJ::remove);
    m_save = add(QStringLiteral("儲存"), &TfrmSUBJ::save);
    m_cancel = add(QStringLiteral("取消"), &TfrmSUBJ::cancel);
    toolbar->addSeparator();
    m_first = toolbar->addAction(QStringLiteral("第一筆"), this, [this] { moveTo(0); });
    // With no current row (-1), 上一筆 asks for row -2 and 下一筆 for row 0. On the first row, 上一筆 asks
    // for -1. moveTo drops every out-of-range request.
    m_previous = toolbar->addAction(QStringLiteral("上一筆"), this,
                                    [this] { moveTo(m_accountGrid->currentIndex().row() - 1); });
    m_next = toolbar->addAction(QStringLiteral("下一筆"), this,
                                [this] { moveTo(m_accountGrid->currentIndex().row() + 1); });
    // On an empty grid this asks for row -1, which moveTo ignores.
    m_last = toolbar->addAction(QStringLiteral("最後一筆"), this,
                                [this] { moveTo(m_accountModel->rowCount() - 1); });
    toolbar->addSeparator();
    // 操作說明 and 關閉 are not kept as members, so applyState never disables them and action() cannot
    // find them.
    toolbar->addAction(QStringLiteral("操作說明"), this, [] { shell::showHelp(kHelpTopic); });
    toolbar->addAction(QStringLiteral("關閉"), this, &QWidget::close);
    return toolbar;
}

// "科目總覽": the group grid over the class tabs.
QWidget* TfrmSUBJ::buildOverviewPage() {
    auto* overview = new QWidget(this);
    m_groupModel = new GroupModel(this);
    m_groupGrid = readOnlyGrid(m_groupModel, overview, QStringLiteral("TfrmSUBJ.groups"));
    m_classTabs = new QTabBar(overview);
    m_classTabs->setShape(QTabBar::RoundedSouth);
    for (int i = 0; i < accountClassCount(); ++i)
        m_classTabs->addTab(accountClassCaption(i));
    auto* overviewLayout = new QVBoxLayout(overview);
    overviewLayout->addWidget(m_groupGrid, 1);
    overviewLayout->addWidget(m_classTabs);
    // Connected after the tabs are added, so filling the bar starts no query.
    connect(m_classTabs, &QTabBar::currentChanged, this, &TfrmSUBJ::selectClass);
    connect(m_groupGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openGroupAt(index.row()); });
    return overview;
}

// "科目明細": the open group's title, its account grid and the edit panel beside it.
QWidget* TfrmSUBJ::buildDetailsPage() {
    auto* details = new QWidget(this);
    m_groupTitle = new QLabel(details);
    m_accountModel = new AccountModel(this);
    m_accountGrid = readOnlyGrid(m_accountModel, details, QStringLiteral("TfrmSUBJ.accounts"));
    QWidget* panel = buildPanel(details);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(m_groupTitle);
    auto* split = new QHBoxLayout;
    split->addWidget(m_accountGrid, 3);
    split->addWidget(panel, 2);
    detailsLayout->addLayout(split, 1);
    // Every change of the current row refreshes the panel. showCurrentAccount skips this while
    // editing.
    connect(m_accountGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmSUBJ::showCurrentAccount);
    return details;
}

// The edit panel: codes, names, remark, the three marks and the audit stamps.
QWidget* TfrmSUBJ::buildPanel(QWidget* details) {
    m_panel = new QGroupBox(details);
    m_ledger = new QLineEdit(m_panel);
    m_ledgerPrefix = new QLineEdit(m_panel);
    m_ledgerPrefix->setReadOnly(true);
    m_ledgerDigits = new QLineEdit(m_panel);
    // The digits box allows only the ledger code's width minus the group code's length, because
    // the read-only prefix box beside it holds the group code.
    m_ledgerDigits->setMaxLength(kLedgerCodeWidth - kAccountGroupLength);
    m_sub = new QLineEdit(m_panel);
    m_sub->setMaxLength(kSubAccountWidth);
    m_name = new QLineEdit(m_panel);
    m_foreign = new QLineEdit(m_panel);
    m_memo = new QLineEdit(m_panel);
    m_detail = new QCheckBox(QStringLiteral("設立明細科目"), m_panel);
    m_dept = new QCheckBox(QStringLiteral("部門管理"), m_panel);
    m_code = new QCheckBox(QStringLiteral("停用"), m_panel);
    m_created = new QLabel(m_panel);
    m_changed = new QLabel(m_panel);
    auto* ledgerRow = new QHBoxLayout;
    ledgerRow->addWidget(m_ledger);
    ledgerRow->addWidget(m_ledgerPrefix);
    ledgerRow->addWidget(m_ledgerDigits);
    auto* form = new QFormLayout(m_panel);
    form->addRow(QStringLiteral("總帳科目"), ledgerRow);
    form->addRow(QStringLiteral("明細科目"), m_sub);
    form->addRow(QStringLiteral("科目名稱"), m_name);
    form->addRow(QStringLiteral("外文名稱"), m_foreign);
    form->addRow(QStringLiteral("備註"), m_memo);
    form->addRow(m_detail);
    form->addRow(m_dept);
    form->addRow(m_code);
    form->addRow(QStringLiteral("建檔日期"), m_created);
    form->addRow(QStringLiteral("修改日期"), m_changed);
    return m_panel;
}

// Looks up one of the ten editing and navigation actions by its caption. Returns null for 操作說明, 關閉
// or any other text.
QAction* TfrmSUBJ::action(const QString& caption) const {
    for (QAction* a : {m_addLedger, m_addSub, m_change, m_remove, m_save, m_cancel, m_first,
                       m_previous, m_next, m_last})
        if (a->text() == caption)
            return a;
    return nullptr;
}

// --- Overview ---

void TfrmSUBJ::selectClass(int tabIndex) {
    // Setting a different index emits currentChanged, which calls back here with equal indexes.
    // The query therefore runs once, in that nested call.
    if (m_classTabs->currentIndex() != tabIndex) {
        m_classTabs->setCurrentIndex(tabIndex); // comes back here through currentChanged
        return;
    }
    auto query = m_store->groupsOfClassQuery(accountClassDigit(tabIndex));
    // On a failed query the grid keeps the groups it already shows.
    if (!query) {
        m_prompter.error(query.error().detail);
        return;
    }
    m_groupModel->reload(std::move(*query));
    m_groupGrid->setColumnHidden(GroupModel::NumP, true);
    // A current group row lets the 科目明細 tab open a group without a click first.
    if (m_groupModel->rowCount() > 0)
        m_groupGrid->selectRow(0);
}

void TfrmSUBJ::openGroupAt(int groupRow) {
    // Also catches -1, which onPageChanged passes when the group grid has no current row.
    if (groupRow < 0 || groupRow >= m_groupModel->rowCount())
        return;
    const AccountGroup group = m_groupModel->groupAt(groupRow);
    // Raised so that the page switches below do not re-enter onPageChanged and open the group a
    // second time.
    m_switchingPage = true;
    if (m_editor->openGroup(group)) {
        m_groupTitle->setText(group.num_0 + QStringLiteral("  ") + group.CName);
        reloadAccounts();
        m_pages->setCurrentIndex(1);
    } else {
        // When the editor refuses the group, the overview page stays in front.
        m_pages->setCurrentIndex(0);
    }
    m_switchingPage = false;
    applyState();
}

void TfrmSUBJ::onPageChanged(int page) {
    if (m_switchingPage)
        return;
    // Clicking the 科目明細 tab opens the group on the group grid's current row. If the editor did not
    // reach its details page, for example because there was no current group row, the tab switch
    // is undone.
    if (page == 1) {
        openGroupAt(m_groupGrid->currentIndex().row());
        if (m_editor->page() != AccountPage::Details) {
            m_switchingPage = true;
            m_pages->setCurrentIndex(0);
            m_switchingPage = false;
        }
    } else if (!m_editor->showOverview()) {
        m_switchingPage = true;
        m_pages->setCurrentIndex(1); // editing stays on the details page
        m_switchingPage = false;
    }
    applyState();
}

// --- Details ---

void TfrmSUBJ::reloadAccounts() {
    if (!m_editor->openedGroup())
        return;
    auto query = m_store->accountsOfGroupQuery(m_editor->openedGroup()->num_0);
    if (!query) {
        m_prompter.error(query.error().detail);
        return;
    }
    // Read before the model reload, which loses the current index.
    const int previous = m_accountGrid->currentIndex().row();
    m_accountModel->reload(std::move(*query));
    // Of all the model's columns only the two codes, both names and the remark are shown.
    for (int c = 0; c < AccountModel::ColumnCount; ++c) {
        const bool shown = c == AccountModel::Num1 || c == AccountModel::Num2 ||
                           c == AccountModel::CName || c == AccountModel::FName ||
                           c == AccountModel::Memo;
        m_accountGrid->setColumnHidden(c, !shown);
    }
    // The editor gets the new row count before a row is chosen and before the next applyState.
    m_editor->setAccountCount(m_accountModel->rowCount());
    // The last saved account's row is preferred. Otherwise the previous row is clamped into range:
    // previous 5 with 3 rows left gives row 2, and previous -1 gives 0. An empty grid gives -1,
    // which moveTo ignores, and the panel then shows blank.
    int row = m_editor->lastSaved() ? m_accountModel->rowOf(*m_editor->lastSaved()) : -1;
    if (row < 0)
        row = qMin(qMax(previous, 0), m_accountModel->rowCount() - 1);
    moveTo(row);
    // Called directly because selecting the row that was already current emits no
    // currentRowChanged, and the panel must still show the reloaded data.
    showCurrentAccount();
}

void TfrmSUBJ::moveTo(int row) {
    // Moves while editing are dropped as well, so the current row cannot change under a draft.
    if (row < 0 || row >= m_accountModel->rowCount() || m_editor->isEditing())
        return;
    m_accountGrid->selectRow(row);
}

void TfrmSUBJ::showCurrentAccount() {
    // Returning here keeps a typed draft from being overwritten when the row changes.
    if (m_editor->isEditing())
        return;
    const int row = m_accountGrid->currentIndex().row();
    // With no current row, a default Account clears the panel.
    fillPanel(row >= 0 ? m_accountModel->accountAt(row) : Account{});
}

void TfrmSUBJ::fillPanel(const Account& a) {
    m_ledger->setText(a.num_1);
    m_sub->setText(a.num_2);
    m_name->setText(a.CName);
    m_foreign->setText(a.FName);
    m_memo->setText(a.memo);
    m_detail->setChecked(a.detail);
    m_code->setChecked(a.code);
    // The stamps are shown in the session's display date format.
    m_created->setText(shell::FormatStoredDate(a.Cdate, m_session));
    m_changed->setText(shell::FormatStoredDate(a.Udate, m_session));
}

Account TfrmSUBJ::readPanel() const {
    // Starts from the editor's draft, so fields the panel does not read back, such as the detail
    // mark, pass through unchanged.
    Account a = m_editor->draft();
    const CodeBoxes& boxes = m_editor->codeBoxes();
    // With split boxes, the editor rebuilds the code from the prefix and the typed digits.
    // Otherwise the single box's text is used, trimmed.
    a.num_1 = boxes.splitLedger
                  ? AccountEditor::ledgerCode(m_ledgerPrefix->text(), m_ledgerDigits->text())
                  : m_ledger->text().trimmed();
    a.num_2 = m_sub->text().trimmed();
    a.CName = m_name->text();
    a.FName = m_foreign->text();
    a.memo = m_memo->text();
    a.code = m_code->isChecked();
    return a;
}

void TfrmSUBJ::applyState() {
    const AccountButtons b = m_editor->buttons();
    m_addLedger->setEnabled(b.addGeneralLedger);
    m_addSub->setEnabled(b.addSubAccount);
    m_change->setEnabled(b.change);
    m_remove->setEnabled(b.remove);
    m_save->setEnabled(b.save);
    m_cancel->setEnabled(b.cancel);
    // All four navigation buttons follow one flag.
    for (QAction* a : {m_first, m_previous, m_next, m_last})
        a->setEnabled(b.navigate);

    const bool editing = m_editor->isEditing();
    const CodeBoxes& boxes = m_editor->codeBoxes();
    // While editing, the grid and the class tabs are locked, so neither the row nor the class can
    // change under the draft.
    m_panel->setEnabled(editing);
    m_accountGrid->setEnabled(!editing);
    m_classTabs->setEnabled(!editing);
    // Only one of the two forms is visible: the single ledger box or the prefix-and-digits pair.
    m_ledger->setVisible(!boxes.splitLedger);
    // codesReadOnly overrides the editor's per-box enable flags.
    m_ledger->setEnabled(boxes.ledgerEnabled && !boxes.codesReadOnly);
    m_ledgerPrefix->setVisible(boxes.splitLedger);
    m_ledgerDigits->setVisible(boxes.splitLedger);
    m_ledgerDigits->setEnabled(!boxes.codesReadOnly);
    m_sub->setEnabled(boxes.subAccountEnabled && !boxes.codesReadOnly);
    // These two marks are never editable here, whatever the state.
    m_detail->setEnabled(false);
    m_dept->setEnabled(false);
}

// --- Tool bar ---

void TfrmSUBJ::addGeneralLedger() {
    // When the editor refuses to start, the panel and the buttons stay as they were.
    if (!m_editor->addGeneralLedger())
        return;
    fillPanel(m_editor->draft());
    // fillPanel fills only the single ledger box, so the split boxes get the group prefix and an
    // empty digits box here.
    m_ledgerPrefix->setText(m_editor->codeBoxes().ledgerPrefix);
    m_ledgerDigits->clear();
    // applyState must come before setFocus: the panel stays disabled until then, and a disabled
    // widget does not take focus.
    applyState();
    m_ledgerDigits->setFocus();
}

void TfrmSUBJ::addSubAccount() {
    const int row = m_accountGrid->currentIndex().row();
    // A sub-account needs a current row. That row becomes the base account handed to the editor.
    if (row < 0 || !m_editor->addSubAccount(m_accountModel->accountAt(row)))
        return;
    fillPanel(m_editor->draft());
    applyState();
    m_sub->setFocus();
    // Selected so that typing replaces the suggested code.
    m_sub->selectAll();
}

void TfrmSUBJ::change() {
    const int row = m_accountGrid->currentIndex().row();
    if (row < 0)
        return;
    // On refusal, the buttons and the panel are brought back in line with the editor and the
    // current row.
    if (!m_editor->beginChange(m_accountModel->accountAt(row))) {
        applyState();
        showCurrentAccount();
        return;
    }
    fillPanel(m_editor->draft());
    m_ledgerPrefix->setText(m_editor->codeBoxes().ledgerPrefix);
    m_ledgerDigits->setText(m_editor->codeBoxes().ledgerDigits);
    applyState();
    if (m_editor->codeBoxes().focusSubAccount)
        m_sub->setFocus();
    else
        m_ledgerDigits->setFocus();
}

void TfrmSUBJ::save() {
    const SaveOutcome outcome = m_editor->save(readPanel());
    // Leaves the panel and the draft as they are, so the user can correct the entry.
    if (outcome == SaveOutcome::KeepEditing)
        return;
    // The first applyState leaves edit mode, enabling the grid, before the reload. The second
    // picks up the editor's state after reloadAccounts has given it the new row count.
    applyState();
    reloadAccounts();
    applyState();
}

void TfrmSUBJ::cancel() {
    m_editor->cancel();
    applyState();
    showCurrentAccount();
}

void TfrmSUBJ::remove() {
    const int row = m_accountGrid->currentIndex().row();
    if (row < 0)
        return;
    // Only an actual deletion reloads the rows. applyState runs after any outcome.
    if (m_editor->remove(m_accountModel->accountAt(row)) == DeleteOutcome::Deleted)
        reloadAccounts();
    applyState();
}

void TfrmSUBJ::closeEvent(QCloseEvent* event) {
    // The editor receives whatever the panel holds at close.
    m_editor->close(readPanel());
    // The guard makes the switch back to the overview skip onPageChanged, so the editor gets no
    // showOverview call during close.
    m_switchingPage = true;
    m_pages->setCurrentIndex(0);
    m_switchingPage = false;
    event->accept();
}

} // namespace accounts::ui
