// tfrmunote.cpp: the template window.
// Invariants:
//   (1) The prepared template lives in the template service until 儲存 stores it or 取消 /
//       離開 discards it; 取消 discards the prepared header as well, so no header without
//       lines can be stored afterwards.
//   (2) The take-over question on leaving is asked only in use mode (a modal window): only
//       there is a voucher waiting for a template.
// States: those of tfrmunote.h. Logic: templateservice.h.

#include "vouchers/ui/tfrmunote.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/tmainform.h"
#include "vouchers/searchconditionstore.h"
#include "vouchers/templateservice.h"
#include "vouchers/ui/formparts.h"
#include "vouchers/ui/templatelistmodel.h"
#include "vouchers/ui/tfrmquery.h"
#include "vouchers/ui/voucherlinesmodel.h"
#include "vouchers/voucherchecks.h"

namespace vouchers {

namespace {

// The topic number that 操作說明 hands to shell::showHelp.
constexpr int kHelpTopic = 8;
// Page indexes follow the order of addTab in build(): the list page is added first and the details
// page second.
constexpr int kListPage = 0;
constexpr int kDetailsPage = 1;
// Keys in the placement file under which saveLayout writes the two header states and restoreLayout
// reads them back.
const QString kListLayoutKey = QStringLiteral("TfrmUNOTE/ListColumns");
const QString kLinesLayoutKey = QStringLiteral("TfrmUNOTE/LineColumns");

} // namespace

// The window's widgets together with its search state. `lines` is the list the lines model reads
// through its callback, so it has to be replaced before linesModel->reload() is called.
struct TfrmUNOTE::Widgets {
    // searchStore works on the company database and is handed to each search window as its line
    // search in onQuery.
    explicit Widgets(db::Database& company) : searchStore(company) {}

    SearchConditionStore searchStore;
    // The clause from the last applied search. reloadList passes it to listQuery, so every later
    // reload stays filtered.
    SqlClause search;
    QHash<QString, QAction*> actions;
    QTabWidget* pages = nullptr;
    QTableView* listGrid = nullptr;
    TemplateListModel* listModel = nullptr;
    QLabel* listStamps = nullptr;
    QWidget* headerPanel = nullptr;
    QLineEdit* edKind = nullptr;
    QLineEdit* edCode = nullptr;
    QWidget* accountRow = nullptr;
    QLineEdit* edNum1 = nullptr;
    QLineEdit* edNum2 = nullptr;
    QLabel* lblAccountName = nullptr;
    QTableView* linesGrid = nullptr;
    VoucherLinesModel* linesModel = nullptr;
    QList<VoucherLine> lines; // the template on screen, as voucher lines
    QLineEdit* edDebit = nullptr;
    QLineEdit* edCredit = nullptr;
    QLabel* detailStamps = nullptr;
};

QString TfrmUNOTE::caption() {
    return QStringLiteral("常用傳票作業");
}

// The order matters. build() creates the headers that restoreLayout restores, reloadList fills the
// list and shows its current row, and setSavingLayout(false) leaves the window in browse layout.
TfrmUNOTE::TfrmUNOTE(shell::SessionContext& session, shell::Prompter& prompter,
                     db::Database& company, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter),
      m_service(std::make_unique<TemplateService>(company, session, prompter)),
      m_ui(std::make_unique<Widgets>(company)) {
    setWindowTitle(caption());
    setObjectName(QStringLiteral("TfrmUNOTE"));
    build();
    restoreLayout();
    reloadList();
    // The modal flag can be set after construction, as the voucher window's picker does with
    // setModal(true), so showEvent sets 儲存 again once the window is shown.
    setSavingLayout(false);
}

TfrmUNOTE::~TfrmUNOTE() = default;

QAction* TfrmUNOTE::action(const QString& name) const {
    return m_ui->actions.value(name);
}
QAbstractItemView* TfrmUNOTE::listGrid() const {
    return m_ui->listGrid;
}
QAbstractItemView* TfrmUNOTE::linesGrid() const {
    return m_ui->linesGrid;
}
bool TfrmUNOTE::isDetailsPage() const {
    return m_ui->pages->currentIndex() == kDetailsPage;
}
bool TfrmUNOTE::isListTabVisible() const {
    return m_ui->pages->isTabVisible(kListPage);
}
// Counts only the rows fetched so far. reloadList fetches every row, so after a reload this is the
// full count.
int TfrmUNOTE::templateCount() const {
    return m_ui->listModel->rowCount();
}

// The toolbar is built before connectActions looks its actions up, and the tab order here gives
// kListPage and kDetailsPage their meaning.
void TfrmUNOTE::build() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    m_ui->pages = new QTabWidget(this);
    layout->addWidget(m_ui->pages);
    m_ui->pages->addTab(buildListPage(), QStringLiteral("傳票清單"));
    m_ui->pages->addTab(buildDetailsPage(), QStringLiteral("傳票明細"));
    connectActions();
}

QWidget* TfrmUNOTE::buildToolBar() {
    auto* bar = new QToolBar(this);
    // The first string of each pair is the key that action() and connectActions use to find the
    // action in m_ui->actions.
    const std::pair<const char*, const char*> items[] = {
        {"tbQuery", "查詢"},   {"tbDelete", "刪除"}, {"tbFirst", "第一筆"},
        {"tbPrior", "上一筆"}, {"tbNext", "下一筆"}, {"tbLast", "最後一筆"},
        {"tbSave", "儲存"},    {"tbCancel", "取消"}, {"tbHelp", "操作說明"},
        {"tbExit", "離開"}};
    m_ui->actions = addToolActions(bar, items);
    return bar;
}

QWidget* TfrmUNOTE::buildListPage() {
    auto* listPage = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPage);
    m_ui->listGrid = new QTableView(listPage);
    m_ui->listGrid->setObjectName(QStringLiteral("grdList"));
    // The list is read-only with one selected row, so the current row is always the single
    // template that chosenTemplate loads.
    m_ui->listGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->listGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->listGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->listModel = new TemplateListModel(this);
    m_ui->listGrid->setModel(m_ui->listModel);
    m_ui->listStamps = new QLabel(listPage);
    listLayout->addWidget(m_ui->listGrid);
    listLayout->addWidget(m_ui->listStamps);
    // Each change of the current row reloads that template and shows it on the details page.
    connect(m_ui->listGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmUNOTE::onListRowChanged);
    // A double-click only switches pages, because the details page already shows the current row.
    connect(m_ui->listGrid, &QAbstractItemView::doubleClicked, this,
            [this] { m_ui->pages->setCurrentIndex(kDetailsPage); });
    return listPage;
}

QWidget* TfrmUNOTE::buildDetailsPage() {
    auto* details = new QWidget(this);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(buildHeaderPanel(details));
    // Stretch factor 1 gives the spare height to the lines grid rather than to the header or the
    // totals.
    detailsLayout->addWidget(buildLinesGrid(details), 1);
    auto* totals = new QHBoxLayout;
    m_ui->edDebit = readOnlyEdit(details, QStringLiteral("edDebit"));
    m_ui->edCredit = readOnlyEdit(details, QStringLiteral("edCredit"));
    totals->addWidget(new QLabel(QStringLiteral("合計"), details));
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("借方金額"), details));
    totals->addWidget(m_ui->edDebit);
    totals->addWidget(new QLabel(QStringLiteral("貸方金額"), details));
    totals->addWidget(m_ui->edCredit);
    detailsLayout->addLayout(totals);
    m_ui->detailStamps = new QLabel(details);
    detailsLayout->addWidget(m_ui->detailStamps);
    return details;
}

// 傳票性質, 傳票代號 and, for cash templates, the cash account with its name.
QWidget* TfrmUNOTE::buildHeaderPanel(QWidget* details) {
    // setSavingLayout enables the header panel as a whole only while a template is being prepared.
    m_ui->headerPanel = new QWidget(details);
    auto* header = new QGridLayout(m_ui->headerPanel);
    m_ui->edKind = readOnlyEdit(m_ui->headerPanel, QStringLiteral("edKind"));
    m_ui->edCode = readOnlyEdit(m_ui->headerPanel, QStringLiteral("edCode"));
    header->addWidget(new QLabel(QStringLiteral("傳票性質"), m_ui->headerPanel), 0, 0);
    header->addWidget(m_ui->edKind, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("傳票代號"), m_ui->headerPanel), 0, 2);
    header->addWidget(m_ui->edCode, 0, 3);
    m_ui->accountRow = new QWidget(m_ui->headerPanel);
    auto* account = new QHBoxLayout(m_ui->accountRow);
    account->setContentsMargins(0, 0, 0, 0);
    m_ui->edNum1 = readOnlyEdit(m_ui->accountRow, QStringLiteral("edNum1"));
    m_ui->edNum2 = readOnlyEdit(m_ui->accountRow, QStringLiteral("edNum2"));
    m_ui->lblAccountName = new QLabel(m_ui->accountRow);
    account->addWidget(new QLabel(QStringLiteral("會計科目"), m_ui->accountRow));
    account->addWidget(m_ui->edNum1);
    account->addWidget(m_ui->edNum2);
    account->addWidget(new QLabel(QStringLiteral("科目名稱"), m_ui->accountRow));
    account->addWidget(m_ui->lblAccountName, 1);
    header->addWidget(m_ui->accountRow, 1, 0, 1, 4);
    return m_ui->headerPanel;
}

QWidget* TfrmUNOTE::buildLinesGrid(QWidget* details) {
    m_ui->linesGrid = new QTableView(details);
    m_ui->linesGrid->setObjectName(QStringLiteral("grdLines"));
    m_ui->linesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model reads m_ui->lines through the callback on every reload, and it gets account names
    // from the template service.
    m_ui->linesModel = new VoucherLinesModel(
        m_session, [this]() -> const QList<VoucherLine>& { return m_ui->lines; },
        [this](const QString& num_1, const QString& num_2) {
            return m_service->accountName(num_1, num_2);
        },
        this);
    m_ui->linesGrid->setModel(m_ui->linesModel);
    // The shared line layout is applied first and then adjusted to this window's order. Any saved
    // header state restored afterwards by restoreLayout replaces this order.
    layOutLineColumns(m_ui->linesGrid, QStringLiteral("TfrmUNOTE.grdLines"));
    // The template window's order: 序號, 總帳科目, 明細科目, 部門, 摘要, 借貸, 金額, 專案,
    // 科目名稱.
    QHeaderView* h = m_ui->linesGrid->horizontalHeader();
    // Visual indexes are looked up at the moment of each move, because the shared layout may
    // already have reordered the sections.
    h->moveSection(h->visualIndex(VoucherLinesModel::Side),
                   h->visualIndex(VoucherLinesModel::Memo));
    // The name column goes to the last visual position, ColumnCount - 1.
    h->moveSection(h->visualIndex(VoucherLinesModel::Name), VoucherLinesModel::ColumnCount - 1);
    return m_ui->linesGrid;
}

void TfrmUNOTE::connectActions() {
    connect(action(QStringLiteral("tbSave")), &QAction::triggered, this, &TfrmUNOTE::onSave);
    connect(action(QStringLiteral("tbCancel")), &QAction::triggered, this, &TfrmUNOTE::onCancel);
    connect(action(QStringLiteral("tbDelete")), &QAction::triggered, this, &TfrmUNOTE::onDelete);
    connect(action(QStringLiteral("tbQuery")), &QAction::triggered, this, &TfrmUNOTE::onQuery);
    // 離開 runs the overridden reject, so the toolbar follows the same questions as Escape or
    // closing the dialog.
    connect(action(QStringLiteral("tbExit")), &QAction::triggered, this, &TfrmUNOTE::reject);
    connect(action(QStringLiteral("tbHelp")), &QAction::triggered, this,
            [] { shell::showHelp(kHelpTopic); });
    // When `absolute` is set, `delta` is the target row; otherwise it is an offset from the
    // current row. An empty list leaves the selection alone.
    auto move = [this](int delta, bool absolute) {
        const int rows = m_ui->listModel->rowCount();
        if (rows == 0)
            return;
        const int current = m_ui->listGrid->currentIndex().row();
        // Example: with 5 rows and current row 4, 下一筆 gives clamp(5, 0, 4) = 4. With no current
        // row (-1), 下一筆 gives row 0.
        const int to = std::clamp(absolute ? delta : current + delta, 0, rows - 1);
        m_ui->listGrid->setCurrentIndex(m_ui->listModel->index(to, 0));
    };
    connect(action(QStringLiteral("tbFirst")), &QAction::triggered, this,
            [move] { move(0, true); });
    connect(action(QStringLiteral("tbPrior")), &QAction::triggered, this,
            [move] { move(-1, false); });
    connect(action(QStringLiteral("tbNext")), &QAction::triggered, this,
            [move] { move(1, false); });
    // All rows are fetched first, because otherwise rowCount - 1 would be only the last row
    // fetched so far.
    connect(action(QStringLiteral("tbLast")), &QAction::triggered, this, [this, move] {
        while (m_ui->listModel->canFetchMore())
            m_ui->listModel->fetchMore();
        move(m_ui->listModel->rowCount() - 1, true);
    });
}

// Selects the template whose kind and code match notedef and noteco, or else the first row. With
// an empty noteco the search loop never runs. If the query fails, a message is shown and the old
// list stays.
void TfrmUNOTE::reloadList(const QString& notedef, const QString& noteco) {
    auto query = m_service->store().listQuery(m_ui->search);
    if (!query) {
        m_prompter.error(query.error().detail);
        return;
    }
    m_ui->listModel->setQuery(std::move(*query));
    // Fetching everything lets the code search below and templateCount see every row.
    while (m_ui->listModel->canFetchMore())
        m_ui->listModel->fetchMore(); // a short list
    int row = m_ui->listModel->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < m_ui->listModel->rowCount() && !noteco.isEmpty(); ++r)
        if (m_ui->listModel->kindOf(r) == notedef && m_ui->listModel->codeOf(r) == noteco)
            row = r;
    if (row >= 0)
        m_ui->listGrid->setCurrentIndex(m_ui->listModel->index(row, 0));
    // Called even when the current index did not change or no row exists. With no row the details
    // show an empty template.
    onListRowChanged();
}

void TfrmUNOTE::onListRowChanged() {
    // While preparing, the details page shows the pending template, so list changes must not
    // overwrite it.
    if (m_saving)
        return;
    const auto chosen = chosenTemplate();
    showTemplate(chosen ? *chosen : VoucherTemplate{});
    // The list page shows the same stamp text that showTemplate has just put on the details page.
    m_ui->listStamps->setText(m_ui->detailStamps->text());
}

// Loads the template afresh from the service on each call. A failed load is treated like no row.
std::optional<VoucherTemplate> TfrmUNOTE::chosenTemplate() const {
    const int row = m_ui->listGrid->currentIndex().row();
    if (row < 0)
        return std::nullopt;
    auto found = m_service->load(m_ui->listModel->kindOf(row), m_ui->listModel->codeOf(row));
    if (!found)
        return std::nullopt;
    return *found;
}

void TfrmUNOTE::showTemplate(const VoucherTemplate& tmpl) {
    // Converting to a Voucher gives the kind, the lines and the totals in the same form the
    // voucher window uses.
    const Voucher v = voucherFromTemplate(tmpl);
    const auto kind = v.kind();
    m_ui->edKind->setText(kind ? kindName(*kind) : QString());
    m_ui->edCode->setText(tmpl.header.noteco);
    m_ui->edNum1->setText(tmpl.header.num_1);
    m_ui->edNum2->setText(tmpl.header.num_2);
    m_ui->lblAccountName->setText(m_service->accountName(tmpl.header.num_1, tmpl.header.num_2));
    // The cash-account row is hidden only for Transfer templates. An unknown kind keeps it
    // visible.
    m_ui->accountRow->setVisible(!kind || *kind != VoucherKind::Transfer);
    m_ui->lines = v.lines;
    m_ui->linesModel->reload();
    const BalanceTotals t = balanceTotals(v);
    m_ui->edDebit->setText(shell::FormatAmountAsHeld(t.debit));
    m_ui->edCredit->setText(shell::FormatAmountAsHeld(t.credit));
    m_ui->detailStamps->setText(stampText(tmpl.header.stamps, m_session));
}

// While preparing, setSavingLayout owns 儲存, so it is left alone here.
void TfrmUNOTE::showEvent(QShowEvent* event) {
    // In use mode (modal) 儲存 takes the chosen template over.
    if (!m_saving)
        action(QStringLiteral("tbSave"))->setEnabled(isModal());
    QDialog::showEvent(event);
}

// The saving layout hides the list tab and forces the details page, so no other template can be
// picked while the prepared one is on screen.
void TfrmUNOTE::setSavingLayout(bool saving) {
    m_saving = saving;
    m_ui->pages->setTabVisible(kListPage, !saving);
    if (saving)
        m_ui->pages->setCurrentIndex(kDetailsPage);
    m_ui->headerPanel->setEnabled(saving);
    // In browse layout, 儲存 means take over the chosen template, which only makes sense in modal
    // use.
    action(QStringLiteral("tbSave"))->setEnabled(saving || isModal());
    action(QStringLiteral("tbCancel"))->setEnabled(saving);
    action(QStringLiteral("tbQuery"))->setEnabled(!saving);
    action(QStringLiteral("tbDelete"))->setEnabled(!saving);
}

// When the service refuses the voucher, the window is left untouched and false is returned. The
// voucher window then deletes the window if it had just created it.
bool TfrmUNOTE::prepareFrom(const Voucher& voucher) {
    if (!m_service->prepare(voucher))
        return false;
    setSavingLayout(true);
    showTemplate(m_service->pending());
    // m_unsaved makes reject ask whether to store the template before leaving.
    m_unsaved = true;
    return true;
}

// 儲存 has two roles: it stores the pending template while preparing, and in modal use it accepts
// the chosen template.
void TfrmUNOTE::onSave() {
    if (m_service->state() == TemplateState::Preparing) {
        // The kind is read before save() so that the stored template can be found and selected in
        // the reloaded list.
        const QString kind = m_service->pending().header.notedef;
        auto code = m_service->save();
        if (!code)
            return;
        m_unsaved = false;
        setSavingLayout(false);
        // Overrides the isModal() state that setSavingLayout(false) just set, so a stored template
        // cannot be taken over by pressing 儲存 again.
        action(QStringLiteral("tbSave"))->setEnabled(false);
        reloadList(kind, *code);
        m_ui->pages->setCurrentIndex(kDetailsPage);
        return;
    }
    // The caller reads chosenTemplate() after exec(), so the dialog accepts only when a template
    // actually loads.
    if (isModal() && chosenTemplate())
        accept();
}

void TfrmUNOTE::onCancel() {
    // 儲存 is re-enabled regardless of the modal flag, unlike setSavingLayout(false).
    m_service->cancel(); // (1)
    m_unsaved = false;
    setSavingLayout(false);
    action(QStringLiteral("tbSave"))->setEnabled(true);
    reloadList();
    m_ui->pages->setCurrentIndex(kListPage);
}

void TfrmUNOTE::onDelete() {
    const int row = m_ui->listGrid->currentIndex().row();
    if (row < 0)
        return;
    auto removed = m_service->remove(m_ui->listModel->kindOf(row), m_ui->listModel->codeOf(row));
    // A Cancelled result is handled like 取消. Any other outcome, success or failure, reloads the
    // list.
    if (!removed && removed.error().code == core::ErrorCode::Cancelled) {
        onCancel();
        return;
    }
    reloadList();
    m_ui->pages->setCurrentIndex(kListPage);
}

void TfrmUNOTE::onQuery() {
    // A new search window is created on each query and frees itself when closed. A failing clause
    // shows its message and keeps the previous search.
    auto* query =
        new TfrmQuery(SearchTarget::Templates, m_session, m_prompter, &m_ui->searchStore, this);
    connect(query, &TfrmQuery::applied, this, [this](const SearchFilter& filter) {
        auto clause = SearchConditionStore::filterClause(SearchTarget::Templates, filter);
        if (!clause) {
            m_prompter.error(clause.error().detail);
            return;
        }
        m_ui->search = *clause;
        reloadList();
    });
    query->show();
}

// A yes to the unsaved question stores the template and then still ends in the discard and close
// below. Only a yes to the take-over question accepts instead.
void TfrmUNOTE::reject() {
    if (action(QStringLiteral("tbSave"))->isEnabled()) {
        if (m_unsaved) {
            if (m_prompter.askYesNo(TemplateService::unsavedQuestion(), shell::Answer::Yes,
                                    QStringLiteral("儲存確認")) == shell::Answer::Yes)
                onSave();
        } else if (isModal() && action(QStringLiteral("tbQuery"))->isEnabled() && // (2)
                   chosenTemplate()) {
            // An enabled 查詢 means browse layout, where no template is being prepared.
            if (m_prompter.askYesNo(TemplateService::takeOverQuestion(), shell::Answer::Yes,
                                    QStringLiteral("取用確認")) == shell::Answer::Yes) {
                saveLayout();
                accept();
                return;
            }
        }
    }
    // Discards any prepared template and leaves browse mode before the dialog closes, then stores
    // the column layouts.
    m_service->cancel();
    m_saving = false;
    saveLayout();
    QDialog::reject();
}

// Called on leaving through reject, and on take-over from the take-over question there. Accepting
// through 儲存 does not call it.
void TfrmUNOTE::saveLayout() const {
    QSettings settings(shell::TMainForm::placementFile(), QSettings::IniFormat);
    settings.setValue(kListLayoutKey, m_ui->listGrid->horizontalHeader()->saveState());
    settings.setValue(kLinesLayoutKey, m_ui->linesGrid->horizontalHeader()->saveState());
}

// Only the keys that exist are restored, so a missing key keeps the column order set in build().
void TfrmUNOTE::restoreLayout() {
    QSettings settings(shell::TMainForm::placementFile(), QSettings::IniFormat);
    if (settings.contains(kListLayoutKey))
        m_ui->listGrid->horizontalHeader()->restoreState(
            settings.value(kListLayoutKey).toByteArray());
    if (settings.contains(kLinesLayoutKey))
        m_ui->linesGrid->horizontalHeader()->restoreState(
            settings.value(kLinesLayoutKey).toByteArray());
}

} // namespace vouchers
