// tfrmbudget.cpp: the budget window (contract in tfrmbudget.h).
// Invariants:
//   (1) The grid always shows the sheet of the year and department in the boxes after a
//       successful 查詢; a refused 查詢 keeps the sheet that was shown.
//   (2) Copying and clearing never drop unsaved edits: they are refused while the sheet is
//       dirty, and the sheet is read again after them.

#include "budgets/ui/tfrmbudget.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounts/accountstore.h"
#include "accounts/lookupstore.h"
#include "accounts/ui/lookuppicker.h"
#include "accounts/ui/tfrmsbjdw.h"
#include "admin/exitquestion.h"
#include "budgets/budget.h"
#include "budgets/budgetsheet.h"
#include "budgets/budgetyear.h"
#include "budgets/ui/budgetgridmodel.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/windowplacement.h"

namespace budgets::ui {

namespace {

// The topic number passed to showHelp() for the F1 action.
constexpr int kHelpTopic = 7;

// Any event other than a key press yields 0, which matches none of the keys that eventFilter()
// tests.
int keyOf(const QEvent* event) {
    return event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event)->key() : 0;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The sheet and both lookup stores share the same company connection. The year box starts at the
// settings' NowY, or today's year when that is blank, and the department starts at "000";
// openShown() then loads that sheet, and its result is ignored.
TfrmBudget::TfrmBudget(db::Database& company, shell::SessionContext& session,
                       shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter),
      m_sheet(std::make_unique<BudgetSheet>(company, session, prompter)),
      m_accounts(std::make_unique<accounts::AccountStore>(company)),
      m_lookups(std::make_unique<accounts::LookupStore>(company)) {
    setWindowTitle(QStringLiteral("預算管理"));
    setObjectName(QStringLiteral("TfrmBudget"));
    build();
    m_year->setText(session.settings.NowY.trimmed().isEmpty()
                        ? QString::number(session.clock.today().year())
                        : session.settings.NowY.trimmed());
    m_dept->setText(QStringLiteral("000"));
    (void)openShown();
}

TfrmBudget::~TfrmBudget() = default;

void TfrmBudget::build() {
    auto* toolbar = new QToolBar(this);
    // Each action gets its shortcut through setActionKey() and is kept in m_actions, which
    // action() searches by caption.
    const auto add = [&](const char* caption, auto slot, QKeySequence key) {
        QAction* a = toolbar->addAction(QString::fromUtf8(caption), this, slot);
        shell::setActionKey(a, key, this);
        m_actions << a;
    };
    add(
        "查詢", [this] { (void)openShown(); }, QKeySequence(Qt::ALT | Qt::Key_Q));
    add(
        "新增科目", [this] { addAccount(); }, QKeySequence(Qt::ALT | Qt::Key_A));
    add(
        "刪除科目", [this] { removeAccount(); }, QKeySequence(Qt::ALT | Qt::Key_D));
    add(
        "儲存", [this] { save(); }, QKeySequence(Qt::ALT | Qt::Key_S));
    add(
        "取消", [this] { cancel(); }, QKeySequence(Qt::ALT | Qt::Key_C));
    add(
        "複製預算", [this] { copy(CopySource::Budget); }, QKeySequence(Qt::ALT | Qt::Key_B));
    add(
        "複製實際", [this] { copy(CopySource::Actual); }, QKeySequence(Qt::ALT | Qt::Key_R));
    add(
        "清除年度", [this] { clearYear(); }, QKeySequence(Qt::ALT | Qt::Key_L));
    add(
        "操作說明", [] { shell::showHelp(kHelpTopic); }, QKeySequence(Qt::Key_F1));
    add(
        "離開", [this] { close(); }, QKeySequence(Qt::ALT | Qt::Key_X));

    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("edYear"));
    // Four characters is the length checkYear() demands.
    m_year->setMaxLength(4);
    m_dept = new QLineEdit(this);
    m_dept->setObjectName(QStringLiteral("edDeptno"));
    m_dept->setMaxLength(6);
    m_dept->setToolTip(QStringLiteral("F2：部門查詢"));
    m_deptName = new QLabel(this);
    m_percent = new QLineEdit(QStringLiteral("0"), this);
    m_percent->setObjectName(QStringLiteral("edPercent"));
    m_percent->setToolTip(QStringLiteral("複製時每筆金額增減的百分比，例如 10 或 -5"));
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("edAccount"));
    m_account->setToolTip(QStringLiteral("總帳科目或 總帳科目/明細科目，Enter 新增；F2：科目查詢"));
    // This filter is what gives F2 and Enter their meaning in these four boxes.
    for (QLineEdit* e : {m_year, m_dept, m_percent, m_account})
        e->installEventFilter(this);

    auto* inputs = new QHBoxLayout;
    const auto labelled = [&](const char* caption, QWidget* w) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(w);
        inputs->addWidget(label);
        inputs->addWidget(w);
    };
    labelled("會計年度(&Y)", m_year);
    labelled("部門(&P)", m_dept);
    inputs->addWidget(m_deptName);
    labelled("調整百分比(&G)", m_percent);
    labelled("科目代號(&N)", m_account);
    inputs->addStretch(1);

    // The model reads the sheet directly, so the grid always reflects the sheet's current state.
    m_model = new BudgetGridModel(*m_sheet, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->setColumnWidth(BudgetGridModel::Name, 140);
    for (int c = BudgetGridModel::FirstPeriod; c <= BudgetGridModel::Total; ++c)
        m_grid->setColumnWidth(c, 84);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(inputs);
    layout->addWidget(m_grid, 1);
}

// Caption matching is exact; an unknown caption gives nullptr.
QAction* TfrmBudget::action(const QString& caption) const {
    for (QAction* a : m_actions)
        if (a->text() == caption)
            return a;
    return nullptr;
}

// If the department names cannot be read, or the code has no name, the label is left empty.
void TfrmBudget::showSheet() {
    m_model->reload();
    auto names = m_sheet->store().departmentNames();
    m_deptName->setText(names ? names->value(m_sheet->department()) : QString());
}

bool TfrmBudget::openShown() {
    // Saving is offered only for an open sheet with edits; after that, the year and department
    // typed in the boxes are opened.
    if (m_sheet->isDirty() && m_sheet->isOpen() && admin::AskSaveOnExit(m_prompter))
        save();
    if (!m_sheet->open(m_year->text(), m_dept->text())) // (1)
        return false;
    // The box takes the stored code, so its letter case follows the database.
    m_dept->setText(m_sheet->department());
    showSheet();
    return true;
}

void TfrmBudget::addAccount() {
    if (!m_sheet->isOpen())
        return;
    const QString typed = m_account->text().trimmed();
    if (typed.isEmpty()) {
        pickAccount();
        return;
    }
    // "4101/01", "4101 01" and "4101 / 01" all split into two parts; a missing sub-account becomes
    // an empty text through value(1).
    const QStringList parts = typed.split(QRegularExpression(QStringLiteral("[/\\s]+")));
    auto row = m_sheet->addLine(parts.value(0), parts.value(1));
    if (!row)
        return;
    m_model->reload();
    m_account->clear();
    // The cursor moves to the new line's period "01" cell so that amounts can be typed at once.
    m_grid->setCurrentIndex(m_model->index(*row, BudgetGridModel::FirstPeriod));
    m_grid->setFocus();
}

// The line under the current cell is removed; without a current cell nothing happens.
void TfrmBudget::removeAccount() {
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    m_sheet->removeLine(current.row());
    m_model->reload();
}

void TfrmBudget::save() {
    if (!m_sheet->isOpen())
        return;
    if (m_sheet->save())
        m_prompter.information(QStringLiteral("儲存成功!!"));
}

// Reopening the same year and department reads the stored sheet again, which drops any unsaved
// edits.
void TfrmBudget::cancel() {
    if (!m_sheet->isOpen())
        return;
    if (m_sheet->open(m_sheet->year(), m_sheet->department()))
        showSheet();
}

bool TfrmBudget::refuseWhileDirty() { // (2)
    if (!m_sheet->isDirty())
        return false;
    m_prompter.warning(QStringLiteral("請先儲存或取消目前的修改"));
    return true;
}

// The year and department come from the open sheet, not from the boxes. department() is a text, so
// the scope is always a single department. cancel() runs afterwards in every case, so the grid
// shows what is stored after a copy, a refusal or a No.
void TfrmBudget::copy(CopySource source) {
    if (!m_sheet->isOpen() || refuseWhileDirty())
        return;
    const auto percent = parsePercent(m_percent->text());
    if (!percent) {
        m_prompter.warning(QStringLiteral("百分比輸入錯誤"));
        m_percent->setFocus();
        return;
    }
    BudgetYear year(m_sheet->store(), m_session, m_prompter);
    auto written = year.copy({m_sheet->year(), m_sheet->department(), source, *percent});
    if (written)
        m_prompter.information(QStringLiteral("已複製 %1 筆預算資料").arg(*written));
    cancel();
}

// As in copy(): refused while the sheet is dirty, and the sheet is read again whatever the
// outcome.
void TfrmBudget::clearYear() {
    if (!m_sheet->isOpen() || refuseWhileDirty())
        return;
    BudgetYear year(m_sheet->store(), m_session, m_prompter);
    (void)year.clear(m_sheet->year(), m_sheet->department());
    cancel();
}

// A picked department is opened at once, which goes through openShown()'s save offer.
void TfrmBudget::pickDepartment() {
    if (auto code = accounts::ui::TfrmDeptW::pick(*m_lookups, m_prompter, this)) {
        m_dept->setText(*code);
        (void)openShown();
    }
}

void TfrmBudget::pickAccount() {
    if (auto picked = accounts::ui::TfrmSBJDW::pick(*m_accounts, m_prompter, this)) {
        // The "num_1/num_2" form is the one addAccount() splits back into its two codes.
        m_account->setText(picked->account.num_1 + u'/' + picked->account.num_2);
        addAccount();
    }
}

void TfrmBudget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus goes to the year box only on the first show, so later shows keep the user's position.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_year->setFocus();
        m_year->selectAll();
    }
}

bool TfrmBudget::eventFilter(QObject* watched, QEvent* event) {
    const int key = keyOf(event);
    if (key == Qt::Key_F2 && watched == m_dept) {
        pickDepartment();
        return true;
    }
    if (key == Qt::Key_F2 && watched == m_account) {
        pickAccount();
        return true;
    }
    // Enter moves from year to department. On the department it opens the sheet and moves on only
    // if the opening succeeds. On the percentage it moves to the account box, and on the account
    // box it adds the line. In all four boxes the key is consumed.
    if (isEnter(key)) {
        if (watched == m_year) {
            m_dept->setFocus();
            m_dept->selectAll();
        } else if (watched == m_dept) {
            if (openShown())
                m_account->setFocus();
        } else if (watched == m_percent) {
            m_account->setFocus();
        } else if (watched == m_account) {
            addAccount();
        }
        if (watched == m_year || watched == m_dept || watched == m_percent || watched == m_account)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The close is always accepted: the question only offers to save, and a failed save does not keep
// the window open.
void TfrmBudget::closeEvent(QCloseEvent* event) {
    if (m_sheet->isDirty() && admin::AskSaveOnExit(m_prompter))
        save();
    event->accept();
}

} // namespace budgets::ui
