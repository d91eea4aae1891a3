// tfrmnote.cpp: the voucher window: its widgets, the list page and browsing.
// Invariants:
//   (1) The list is a lazily fetched query of the filter's range (voucherliststore.h); the
//       window never walks the list to compute anything.
//   (2) While the service is Adding or Changing the details page cannot be left.
//   (3) Button and panel states follow the service's state, set in one place
//       (updateButtons()).
// States: those of tfrmnote.h; editing lives in tfrmnoteedit.cpp, templates in
// tfrmnotetemplates.cpp.

#include "vouchers/ui/tfrmnote.h"

#include <algorithm>
#include <climits>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/windowplacement.h"
#include "vouchers/ui/formparts.h"
#include "vouchers/ui/kindbuttons.h"
#include "vouchers/ui/tfrmnotewidgets.h"
#include "vouchers/ui/tfrmquery.h"
#include "vouchers/ui/tfrmunote.h"
#include "vouchers/ui/voucherlinedelegate.h"
#include "vouchers/ui/voucherlinesmodel.h"
#include "vouchers/ui/voucherlistmodel.h"

namespace vouchers {

namespace {

// The topic number that the tbHelp action passes to shell::showHelp.
constexpr int kHelpTopic = 8;
// Tab indices follow the order of addTab in build(): buildListPage runs first and buildDetailsPage
// second. Swapping those calls would break isDetailsPage, onPageChanged and both turnTo methods.
constexpr int kListPage = 0;
constexpr int kDetailsPage = 1;

// The warning shown by onPageChanged when the list tab is refused during Adding or Changing.
const QString kLeaveDetails =
    QStringLiteral("傳票尚在編輯或新增狀態中，\r\n請先儲存或取消後才可切換至傳票清單！");

} // namespace

QString TfrmNOTE::caption() {
    return QStringLiteral("傳票作業");
}

// Members are initialised in declaration order, so the service exists before the widgets. build()
// needs both. openList(nullopt, true) then reloads the company settings and fills the list with no
// kind filter.
TfrmNOTE::TfrmNOTE(shell::SessionContext& session, shell::Prompter& prompter, db::Database& company,
                   ExternalConnection external, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter), m_company(company),
      m_service(std::make_unique<VoucherService>(company, session, prompter, std::move(external))),
      m_ui(std::make_unique<Widgets>(company)) {
    setWindowTitle(caption());
    setObjectName(QStringLiteral("TfrmNOTE"));
    build();
    openList(std::nullopt, true);
}

TfrmNOTE::~TfrmNOTE() {
    // The widgets struct owns no reference to the template window, so the window is deleted here
    // if templates still holds one.
    if (m_ui->templates)
        delete m_ui->templates.data();
}

void TfrmNOTE::setPickers(VoucherPickers pickers) {
    m_pickers = std::move(pickers);
}

void TfrmNOTE::setPrintHandler(std::function<void(const Voucher&)> print) {
    m_print = std::move(print);
    // The print button's state depends on bool(m_print), so it is refreshed as soon as the handler
    // changes.
    updateButtons();
}

QAbstractItemView* TfrmNOTE::listGrid() const {
    return m_ui->listGrid;
}
QAbstractItemView* TfrmNOTE::edGrid() const {
    return m_ui->grid;
}
QAction* TfrmNOTE::action(const QString& name) const {
    return m_ui->actions.value(name);
}
bool TfrmNOTE::isDetailsPage() const {
    return m_ui->pages->currentIndex() == kDetailsPage;
}
TfrmUNOTE* TfrmNOTE::templateWindow() const {
    return m_ui->templates.data();
}

// --- Building ---

void TfrmNOTE::build() {
    // The pages' currentChanged is connected only at the end of build(). addTab on an empty
    // QTabWidget already emits it, and onPageChanged must not run during construction.
    auto* layout = new QVBoxLayout(this);
    buildToolBar();
    layout->addWidget(m_ui->toolBar);
    m_ui->pages = new QTabWidget(this);
    m_ui->pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(m_ui->pages);
    buildListPage();
    buildDetailsPage();
    connect(m_ui->pages, &QTabWidget::currentChanged, this, &TfrmNOTE::onPageChanged);
}

void TfrmNOTE::buildToolBar() {
    m_ui->toolBar = new QToolBar(this);
    // The first string of each pair is the action's name, the key used by action(), updateButtons
    // and connectToolBar. The second is its visible text.
    const std::pair<const char*, const char*> items[] = {{"tbAdd", "新增"},
                                                         {"tbEdit", "修改"},
                                                         {"tbQuery", "查詢"},
                                                         {"tbDelete", "刪除"},
                                                         {"tbVoid", "作廢"},
                                                         {"tbSaveTemplate", "存為常用傳票"},
                                                         {"tbUseTemplate", "取用常用傳票"},
                                                         {"tbFirst", "第一筆"},
                                                         {"tbPrior", "上一筆"},
                                                         {"tbNext", "下一筆"},
                                                         {"tbLast", "最後一筆"},
                                                         {"tbSave", "儲存"},
                                                         {"tbCancel", "取消"},
                                                         {"tbPrint", "列印此筆傳票"},
                                                         {"tbHelp", "操作說明"},
                                                         {"tbExit", "離開"}};
    m_ui->actions = addToolActions(m_ui->toolBar, items);
    // Keyboard alone: every action of a voucher's life has a key while focus is in the window.
    const std::pair<const char*, QKeySequence> keys[] = {
        {"tbAdd", QKeySequence(Qt::ALT | Qt::Key_A)},
        {"tbEdit", QKeySequence(Qt::ALT | Qt::Key_E)},
        {"tbQuery", QKeySequence(Qt::ALT | Qt::Key_Q)},
        {"tbDelete", QKeySequence(Qt::ALT | Qt::Key_D)},
        {"tbVoid", QKeySequence(Qt::ALT | Qt::Key_V)},
        {"tbSave", QKeySequence(Qt::ALT | Qt::Key_S)},
        {"tbCancel", QKeySequence(Qt::ALT | Qt::Key_C)},
        {"tbUseTemplate", QKeySequence(Qt::ALT | Qt::Key_T)},
        {"tbPrint", QKeySequence(Qt::ALT | Qt::Key_P)},
        {"tbHelp", QKeySequence(Qt::Key_F1)},
        {"tbExit", QKeySequence(Qt::ALT | Qt::Key_X)}};
    // Each key is bound with this window as the context, so it works only while focus is inside
    // the window.
    for (const auto& [name, key] : keys) {
        shell::setActionKey(action(QString::fromLatin1(name)), key, this);
    }
    connectToolBar();
}

void TfrmNOTE::connectToolBar() {
    // Binds a named action's triggered signal to a parameterless member slot.
    auto on = [this](const char* name, void (TfrmNOTE::*slot)()) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    on("tbAdd", &TfrmNOTE::onAdd);
    on("tbEdit", &TfrmNOTE::onEdit);
    on("tbQuery", &TfrmNOTE::onQuery);
    on("tbDelete", &TfrmNOTE::onDelete);
    on("tbVoid", &TfrmNOTE::onVoid);
    on("tbSaveTemplate", &TfrmNOTE::onSaveAsTemplate);
    on("tbUseTemplate", &TfrmNOTE::onUseTemplate);
    on("tbSave", &TfrmNOTE::onSave);
    on("tbCancel", &TfrmNOTE::onCancel);
    // Prior and Next step from the current list row. With no current row, row() is -1, so Prior
    // asks for -2 and Next for 0; moveList clamps both into range.
    connect(action(QStringLiteral("tbFirst")), &QAction::triggered, this, [this] { moveList(0); });
    connect(action(QStringLiteral("tbPrior")), &QAction::triggered, this,
            [this] { moveList(m_ui->listGrid->currentIndex().row() - 1); });
    connect(action(QStringLiteral("tbNext")), &QAction::triggered, this,
            [this] { moveList(m_ui->listGrid->currentIndex().row() + 1); });
    connect(action(QStringLiteral("tbLast")), &QAction::triggered, this, [this] {
        // The list is fetched lazily, so rowCount() is the true end only after every remaining row
        // is loaded.
        m_ui->listModel->fetchUpTo(INT_MAX); // the user asked for the end of the list
        moveList(m_ui->listModel->rowCount() - 1);
    });
    connect(action(QStringLiteral("tbPrint")), &QAction::triggered, this, [this] {
        // Prints the service's current voucher, the one the list row loaded.
        if (m_print)
            m_print(m_service->current());
    });
    connect(action(QStringLiteral("tbHelp")), &QAction::triggered, this,
            [] { shell::showHelp(kHelpTopic); });
    // Exit goes through close(), so closeEvent's save prompt and cancel still run.
    connect(action(QStringLiteral("tbExit")), &QAction::triggered, this, &QWidget::close);
}

void TfrmNOTE::buildListPage() {
    auto* page = new QWidget(this);
    m_ui->listPage = page;
    auto* layout = new QVBoxLayout(page);
    m_ui->filterTabs = new KindButtons(page);
    m_ui->filterTabs->setObjectName(QStringLiteral("filterTabs"));
    layout->addWidget(m_ui->filterTabs);
    m_ui->listGrid = new QTableView(page);
    m_ui->listGrid->setObjectName(QStringLiteral("grdList"));
    m_ui->listGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->listGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->listGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model is parented to the window, not to the grid.
    m_ui->listModel = new VoucherListModel(m_session, m_prompter, this);
    m_ui->listGrid->setModel(m_ui->listModel);
    m_ui->listGrid->setWordWrap(false);
    m_ui->listGrid->horizontalHeader()->setStretchLastSection(true);
    // Column widths are kept under this settings key between sessions.
    shell::rememberColumnWidths(m_ui->listGrid->horizontalHeader(),
                                QStringLiteral("TfrmNOTE.grdList"));
    layout->addWidget(m_ui->listGrid);
    m_ui->listStamps = new QLabel(page);
    layout->addWidget(m_ui->listStamps);
    m_ui->pages->addTab(page, QStringLiteral("傳票清單"));

    // A filter tab reopens the list with that kind but keeps the session's current settings
    // (fromSettings false).
    connect(m_ui->filterTabs, &KindButtons::chosen, this,
            [this](VoucherKind kind) { openList(kind, false); });
    // selectionModel() exists only after setModel, so this connect must follow the grid's setModel
    // call.
    connect(m_ui->listGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmNOTE::onListRowChanged);
    // Double-click or Enter on a row.
    connect(m_ui->listGrid, &QAbstractItemView::activated, this, &TfrmNOTE::turnToDetails);
}

void TfrmNOTE::buildDetailsPage() {
    auto* page = new QWidget(this);
    m_ui->detailsPage = page;
    auto* layout = new QVBoxLayout(page);
    // The details page stacks header, kind row, line grid and totals; the grid alone takes the
    // spare height (stretch 1).
    layout->addWidget(buildHeaderPanel(page));
    layout->addLayout(buildKindRow(page));
    layout->addWidget(buildLineGrid(page), 1);
    layout->addLayout(buildTotalsRow(page));
    m_ui->detailStamps = new QLabel(page);
    layout->addWidget(m_ui->detailStamps);
    // Added second, this tab is index 1, kDetailsPage.
    m_ui->pages->addTab(page, QStringLiteral("傳票明細"));
}

// 傳票性質, 傳票編號, 傳票日期 and, for cash vouchers, the header account row.
QWidget* TfrmNOTE::buildHeaderPanel(QWidget* page) {
    m_ui->headerPanel = new QWidget(page);
    auto* header = new QGridLayout(m_ui->headerPanel);
    m_ui->cbKind = new QComboBox(m_ui->headerPanel);
    m_ui->cbKind->setObjectName(QStringLiteral("cbKind"));
    // Each item carries its kind as an int. showCurrentVoucher picks the index through
    // kindOrder().indexOf, so the combo's order must stay the order of kindOrder().
    for (VoucherKind kind : kindOrder())
        m_ui->cbKind->addItem(kindName(kind), int(kind));
    // The combo starts with no kind selected until a voucher is shown or a kind is chosen.
    m_ui->cbKind->setCurrentIndex(-1);
    m_ui->edNoteNo = readOnlyEdit(m_ui->headerPanel, QStringLiteral("edNoteNo"));
    m_ui->edDate = new QLineEdit(m_ui->headerPanel);
    m_ui->edDate->setObjectName(QStringLiteral("edDate"));
    header->addWidget(new QLabel(QStringLiteral("傳票性質"), m_ui->headerPanel), 0, 0);
    header->addWidget(m_ui->cbKind, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("傳票編號"), m_ui->headerPanel), 0, 2);
    header->addWidget(m_ui->edNoteNo, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("傳票日期"), m_ui->headerPanel), 0, 4);
    header->addWidget(m_ui->edDate, 0, 5);
    // The account row spans all six header columns on row 1; showCurrentVoucher hides it for
    // transfer vouchers.
    header->addWidget(buildAccountRow(m_ui->headerPanel), 1, 0, 1, 6);

    // Key presses in the date and kind boxes pass through this window's eventFilter.
    m_ui->edDate->installEventFilter(this);
    m_ui->cbKind->installEventFilter(this);
    // QComboBox::activated fires only on a user's choice. The setCurrentIndex in
    // showCurrentVoucher therefore never calls chooseKind.
    connect(m_ui->cbKind, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            chooseKind(static_cast<VoucherKind>(m_ui->cbKind->itemData(index).toInt()));
    });
    return m_ui->headerPanel;
}

QWidget* TfrmNOTE::buildAccountRow(QWidget* panel) {
    m_ui->accountRow = new QWidget(panel);
    m_ui->accountRow->setObjectName(QStringLiteral("accountRow"));
    auto* account = new QHBoxLayout(m_ui->accountRow);
    account->setContentsMargins(0, 0, 0, 0);
    m_ui->edNum1 = readOnlyEdit(m_ui->accountRow, QStringLiteral("edNum1"));
    m_ui->edNum2 = readOnlyEdit(m_ui->accountRow, QStringLiteral("edNum2"));
    m_ui->btnAccount = new QPushButton(QStringLiteral("科目查詢"), m_ui->accountRow);
    m_ui->btnAccount->setObjectName(QStringLiteral("btnAccount"));
    m_ui->lblAccountName = new QLabel(m_ui->accountRow);
    m_ui->lblAccountName->setObjectName(QStringLiteral("lblAccountName"));
    account->addWidget(new QLabel(QStringLiteral("會計科目"), m_ui->accountRow));
    account->addWidget(m_ui->edNum1);
    account->addWidget(m_ui->edNum2);
    account->addWidget(m_ui->btnAccount);
    account->addWidget(new QLabel(QStringLiteral("科目名稱"), m_ui->accountRow));
    account->addWidget(m_ui->lblAccountName, 1);
    connect(m_ui->btnAccount, &QPushButton::clicked, this, &TfrmNOTE::onHeaderAccount);
    return m_ui->accountRow;
}

// The kind tabs, the 作廢 mark and the 注意 button.
QLayout* TfrmNOTE::buildKindRow(QWidget* page) {
    auto* marks = new QHBoxLayout;
    m_ui->kindTabs = new KindButtons(page);
    m_ui->kindTabs->setObjectName(QStringLiteral("kindTabs"));
    m_ui->lblVoid = new QLabel(QStringLiteral("作廢"), page);
    m_ui->lblVoid->setObjectName(QStringLiteral("lblVoid"));
    // Hidden until showCurrentVoucher finds the voucher's outcode set.
    m_ui->lblVoid->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_ui->lblVoid->hide();
    m_ui->btnHints = new QPushButton(QStringLiteral("注意"), page);
    m_ui->btnHints->setObjectName(QStringLiteral("btnHints"));
    marks->addWidget(m_ui->kindTabs, 1);
    marks->addWidget(m_ui->lblVoid);
    marks->addWidget(m_ui->btnHints);
    // The kind tabs and the kind combo both end in chooseKind.
    connect(m_ui->kindTabs, &KindButtons::chosen, this, &TfrmNOTE::chooseKind);
    connect(m_ui->btnHints, &QPushButton::clicked, this, &TfrmNOTE::onHints);
    return marks;
}

// The line grid `edGrid` over the service's lines, with its keys, menu and ellipsis buttons.
QWidget* TfrmNOTE::buildLineGrid(QWidget* page) {
    m_ui->grid = new QTableView(page);
    m_ui->grid->setObjectName(QStringLiteral("edGrid"));
    m_ui->grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-click is not an edit trigger, because doubleClicked is taken by onSideToggle.
    m_ui->grid->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked);
    m_ui->grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model holds no copy of the lines. It reads them through this getter from the service's
    // current voucher on each call, so it must be reloaded when that voucher changes.
    m_ui->linesModel = new VoucherLinesModel(
        m_session, [this]() -> const QList<VoucherLine>& { return m_service->current().lines; },
        [this](const QString& num_1, const QString& num_2) {
            return m_service->accountName(num_1, num_2);
        },
        this);
    // Every cell edit is written through setLine, which returns a core::Status.
    m_ui->linesModel->setSetter(
        [this](int row, const VoucherLine& values) { return setLine(row, values); });
    m_ui->grid->setModel(m_ui->linesModel);
    m_ui->delegate = new VoucherLineDelegate(m_ui->grid);
    m_ui->grid->setItemDelegate(m_ui->delegate);
    layOutLineColumns(m_ui->grid, QStringLiteral("TfrmNOTE.edGrid"));
    // Keys arrive at the grid and mouse events at its viewport, so both are filtered.
    m_ui->grid->installEventFilter(this);
    m_ui->grid->viewport()->installEventFilter(this);
    connectLineGrid();
    return m_ui->grid;
}

void TfrmNOTE::connectLineGrid() {
    connect(m_ui->grid, &QAbstractItemView::doubleClicked, this, &TfrmNOTE::onSideToggle);
    connect(m_ui->grid, &QWidget::customContextMenuRequested, this, &TfrmNOTE::onGridMenu);
    connect(m_ui->delegate, &VoucherLineDelegate::ellipsisClicked, this, &TfrmNOTE::onEllipsis);
    connect(m_ui->delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Enter in an editor submits it; the cursor then moves on as Enter does.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    advance();
                // The closed editor had the focus; it goes back to the grid explicitly, so
                // the window stays active without a window manager's help.
                auto keepFocus = [this] {
                    // Focus is restored only when no window is active or no widget has focus. It
                    // is checked now and again after the event loop turns (singleShot 0), in case
                    // focus is lost after this handler returns.
                    if (!QApplication::activeWindow() || !QApplication::focusWidget())
                        shell::restoreFocus(m_ui->grid);
                };
                keepFocus();
                QTimer::singleShot(0, m_ui->grid, keepFocus);
            });
    connect(m_ui->grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // The service's current line follows the grid's current row.
                if (now.isValid())
                    m_service->setCurrentLine(now.row());
                // Totals are recomputed only when leaving an Amount cell while editing, and only
                // if that line is complete. For example, moving from row 2's Amount to row 3
                // recomputes when row 2 is complete.
                if (before.isValid() && before.column() == VoucherLinesModel::Amount &&
                    m_service->canSave() && lineComplete(before.row()))
                    recomputeTotals();
            });
}

// The totals 借方金額 and 貸方金額.
QLayout* TfrmNOTE::buildTotalsRow(QWidget* page) {
    auto* totals = new QHBoxLayout;
    m_ui->edDebit = readOnlyEdit(page, QStringLiteral("edDebit"));
    m_ui->edCredit = readOnlyEdit(page, QStringLiteral("edCredit"));
    // The total boxes are read-only and right-aligned like amounts.
    m_ui->edDebit->setAlignment(Qt::AlignRight);
    m_ui->edCredit->setAlignment(Qt::AlignRight);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("借方金額"), page));
    totals->addWidget(m_ui->edDebit);
    totals->addWidget(new QLabel(QStringLiteral("貸方金額"), page));
    totals->addWidget(m_ui->edCredit);
    return totals;
}

// --- List and browsing ---

void TfrmNOTE::openList(std::optional<VoucherKind> kind, bool fromSettings) {
    // fromSettings rereads the company settings into the session and refreshes what derives from
    // them. If reading fails, the session keeps its previous settings. Either way the filter tabs
    // reset to no kind.
    if (fromSettings) {
        if (auto settings = shell::readCompanySettings(m_company); settings) {
            m_session.settings = *settings;
            shell::RefreshDerivedSettings(m_session);
        }
        m_ui->filterTabs->setKind(std::nullopt);
    }
    // The new filter is built from the settings, the work date, the kind and the previous filter.
    m_ui->filter =
        voucherListFilter(m_session.settings, m_session.WorkDateText, kind, m_ui->filter);
    // The date mask is reapplied because reloaded settings may change it.
    m_ui->edDate->setInputMask(m_session.DateEditMask);
    reopenList();
}

void TfrmNOTE::reopenList(const QString& notedef, const QString& noteno) {
    // On failure the error is shown and the method returns before onListRowChanged, so the details
    // keep their previous voucher.
    if (auto opened = m_ui->listModel->open(m_ui->listStore, m_ui->filter, m_ui->search); !opened) {
        m_prompter.error(opened.error().detail);
        return;
    }
    // The default row is the first, or -1 for an empty list. For example, reopenList() with no
    // noteno skips locate and selects row 0.
    int row = m_ui->listModel->rowCount() > 0 ? 0 : -1;
    if (!noteno.isEmpty()) {
        // locate's row is used only if the call succeeded and found the voucher; otherwise the
        // first row stays.
        if (auto found = m_ui->listModel->locate(notedef, noteno); found && *found)
            row = **found;
    }
    // setCurrentIndex emits currentRowChanged only when the row changes. The explicit
    // onListRowChanged below also covers an unchanged row or an empty list, so it may run twice.
    if (row >= 0) {
        const QModelIndex at = m_ui->listModel->index(row, 0);
        m_ui->listGrid->setCurrentIndex(at);
        m_ui->listGrid->scrollTo(at);
    }
    onListRowChanged();
}

void TfrmNOTE::onListRowChanged() {
    // Only while browsing; a row change during Adding or Changing must not replace the voucher
    // being edited.
    if (m_service->state() != EditState::Browsing)
        return;
    const int row = m_ui->listGrid->currentIndex().row();
    if (row >= 0) {
        // The stamps of the voucher as loaded: the list's own columns are only those shown.
        if (auto shown =
                m_service->show(m_ui->listModel->kindOf(row), m_ui->listModel->numberOf(row));
            shown) {
            // Stamps come from the loaded voucher, because the list's columns hold only what the
            // grid shows.
            m_ui->listStamps->setText(stampText(m_service->current().header.stamps, m_session));
        } else {
            m_ui->listStamps->clear();
            m_prompter.error(shown.error().detail);
        }
    } else {
        m_ui->listStamps->clear();
    }
    showCurrentVoucher();
    updateButtons();
}

void TfrmNOTE::showCurrentVoucher() {
    const bool listed = m_ui->listGrid->currentIndex().isValid();
    const bool editing = m_service->canSave();
    // A static empty voucher clears every field when nothing is listed and nothing is being
    // edited.
    static const Voucher kNone;
    const Voucher& v = editing || listed ? m_service->current() : kNone;
    const auto kind = v.kind();
    // The combo index is the kind's position in kindOrder(), or -1 when the voucher has no kind.
    m_ui->cbKind->setCurrentIndex(kind ? int(kindOrder().indexOf(*kind)) : -1);
    m_ui->kindTabs->setKind(kind);
    m_ui->edNoteNo->setText(v.header.noteno);
    // The stored date is converted to display form and then fitted to the session's edit mask.
    m_ui->edDate->setText(shell::FitDigitsToMask(
        shell::StoredToDisplayDate(v.header.notedate, m_session), m_session.DateEditMask));
    m_ui->edNum1->setText(v.header.num_1);
    m_ui->edNum2->setText(v.header.num_2);
    m_ui->lblAccountName->setText(m_service->accountName(v.header.num_1, v.header.num_2));
    // The account row is hidden only for transfer vouchers; it stays visible while no kind is set.
    m_ui->accountRow->setVisible(!kind || *kind != VoucherKind::Transfer);
    m_ui->lblVoid->setVisible(v.header.outcode);
    // The lines model keeps no copy of the lines, so it is reloaded after the current voucher
    // changes.
    m_ui->linesModel->reload();
    showTotals(editing, listed);
    showStamps(v.header.stamps);
}

void TfrmNOTE::showTotals(bool editing, bool listed) {
    auto show = [this](core::Money debit, core::Money credit) {
        // The decimals held, not the company's display format: the totals must read as the
        // balance check compares them.
        m_ui->edDebit->setText(shell::FormatAmountAsHeld(debit));
        m_ui->edCredit->setText(shell::FormatAmountAsHeld(credit));
    };
    if (!editing) {
        // Outside editing the service's balance is shown, or zeros when no row is listed.
        const BalanceTotals shown = listed ? m_service->balance() : BalanceTotals{};
        show(shown.debit, shown.credit);
        return;
    }
    const auto totals = m_service->totals();
    // If the totals routine fails, both boxes keep their previous text.
    if (!totals)
        return;
    if (m_service->current().isCash())
        show(totals->oneSided, totals->credit);
    else
        show(totals->debit, totals->credit);
}

void TfrmNOTE::showStamps(const Stamps& stamps) {
    m_ui->detailStamps->setText(stampText(stamps, m_session));
}

void TfrmNOTE::updateButtons() {
    const EditState state = m_service->state();
    const bool browsing = state == EditState::Browsing;
    const bool listed = m_ui->listGrid->currentIndex().isValid();
    // These actions are usable only while browsing; while editing, navigation and other writes are
    // blocked.
    for (const char* name : {"tbAdd", "tbEdit", "tbQuery", "tbDelete", "tbVoid", "tbSaveTemplate",
                             "tbFirst", "tbPrior", "tbNext", "tbLast"})
        action(QString::fromLatin1(name))->setEnabled(browsing);
    // Print needs all four: browsing, a listed row, a printable voucher and a handler.
    action(QStringLiteral("tbPrint"))
        ->setEnabled(browsing && listed && m_service->canPrint() && bool(m_print));
    action(QStringLiteral("tbSave"))->setEnabled(m_service->canSave());
    action(QStringLiteral("tbCancel"))->setEnabled(m_service->canSave());
    action(QStringLiteral("tbUseTemplate"))->setEnabled(m_service->canUseTemplate());
    const bool adding = state == EditState::Adding;
    // Header fields are editable only while adding; Changing keeps kind, number and date fixed.
    m_ui->headerPanel->setEnabled(adding);
    m_ui->btnAccount->setEnabled(adding && m_service->current().isCash());
    // The kind tabs stay enabled only until a kind is chosen for the new voucher.
    m_ui->kindTabs->setEnabled(adding && !m_service->kindChosen());
    m_ui->filterTabs->setEnabled(browsing);
    // The Seq column is hidden while adding.
    m_ui->grid->setColumnHidden(VoucherLinesModel::Seq, adding);
}

void TfrmNOTE::moveList(int to) {
    const int rows = m_ui->listModel->rowCount();
    // With no rows there is nothing to select.
    if (rows == 0)
        return;
    // Out-of-range targets are clamped; with 10 rows, 12 becomes 9 and -2 becomes 0.
    to = std::clamp(to, 0, rows - 1);
    if (to == rows - 1)
        m_ui->listModel->fetchUpTo(to + 1); // the next batch, as scrolling does
    const QModelIndex at = m_ui->listModel->index(to, 0);
    m_ui->listGrid->setCurrentIndex(at);
    m_ui->listGrid->scrollTo(at);
}

void TfrmNOTE::onPageChanged(int index) {
    // setCurrentIndex below emits currentChanged again; this flag makes that nested call return at
    // once.
    if (m_switchingPage)
        return;
    // A click on the list tab while editing is undone by switching back to details, and then the
    // warning appears.
    if (index == kListPage && m_service->canSave()) { // (2)
        m_switchingPage = true;
        m_ui->pages->setCurrentIndex(kDetailsPage);
        m_switchingPage = false;
        m_prompter.warning(kLeaveDetails);
    }
}

void TfrmNOTE::turnToList() {
    // Programmatic page switches raise the flag so onPageChanged lets them pass.
    m_switchingPage = true;
    m_ui->pages->setCurrentIndex(kListPage);
    m_switchingPage = false;
}

void TfrmNOTE::turnToDetails() {
    m_switchingPage = true;
    m_ui->pages->setCurrentIndex(kDetailsPage);
    m_switchingPage = false;
}

void TfrmNOTE::onQuery() {
    // The query window is non-modal, parented to this window and shares its search store. Each
    // apply reopens the list.
    auto* query =
        new TfrmQuery(SearchTarget::Vouchers, m_session, m_prompter, &m_ui->searchStore, this);
    connect(query, &TfrmQuery::applied, this, [this](const SearchFilter& filter) {
        // If the filter cannot become a clause, the error is shown and the previous search stays
        // in force.
        auto clause = SearchConditionStore::filterClause(SearchTarget::Vouchers, filter);
        if (!clause) {
            m_prompter.error(clause.error().detail);
            return;
        }
        m_ui->search = *clause;
        // With no notedef or noteno, the reopened list selects its first row.
        reopenList();
    });
    shell::centreOver(query, this);
    query->show();
}

void TfrmNOTE::closeEvent(QCloseEvent* event) {
    // Closing while editing asks whether to save. If the save is declined or refused, canSave
    // stays true and the edit is cancelled, so the window never closes with an open edit.
    if (m_service->canSave()) {
        const auto answer = m_prompter.askYesNo(QStringLiteral("您尚未做儲存的動作，是否要儲存？"),
                                                shell::Answer::Yes, QStringLiteral("儲存確認"));
        if (answer == shell::Answer::Yes)
            onSave();
        if (m_service->canSave())
            m_service->cancel();
    }
    if (m_ui->templates)
        m_ui->templates->close();
    m_session.resetWorkDate();
    QWidget::closeEvent(event);
}

} // namespace vouchers
