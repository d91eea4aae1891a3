// tzfqbank.cpp: the bank account picker over ParamStore::banks().
// Invariant: (1) the typed texts reach the statement only as bound patterns.

#include "admin/ui/tzfqbank.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/ui/readonlygrid.h"
#include "admin/paramstore.h"
#include "admin/ui/textrowsmodel.h"
#include "shell/prompter.h"
#include "shell/ui/tjzkeymove.h"

namespace admin::ui {

TzfQBank::TzfQBank(const ParamStore& store, shell::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_store(store), m_prompter(prompter) {
    setWindowTitle(QStringLiteral("銀行帳號查詢"));
    m_idno = new QLineEdit(this);
    m_idno->setMaxLength(20);
    m_name = new QLineEdit(this);
    m_bank = new QLineEdit(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("銀行帳號"), m_idno);
    form->addRow(QStringLiteral("戶名"), m_name);
    form->addRow(QStringLiteral("銀行名稱"), m_bank);
    auto* find = new QPushButton(QStringLiteral("查詢"), this);
    auto* exit = new QPushButton(QStringLiteral("離開"), this);
    connect(find, &QPushButton::clicked, this, &TzfQBank::search);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(exit);
    m_model = new TextRowsModel(
        {QStringLiteral("銀行帳號"), QStringLiteral("戶名"), QStringLiteral("銀行名稱")}, this);
    m_grid = accounts::ui::readOnlyGrid(m_model, this);
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { pickRow(index.row()); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    resize(520, 360);
    m_grid->installEventFilter(this);
    if (auto keys = shell::TjzKeyMove::install(this))
        m_keys = *keys;
}

// The dialog installed itself as the grid's event filter, so it sees the grid's focus and key
// events first. While the grid has focus, the key mover is switched off so Enter is not turned
// into a move to the next control. FocusOut switches it back on for the line edits. m_keys can be
// null, and then only the Enter handling below applies.
bool TzfQBank::eventFilter(QObject* watched, QEvent* event) {
    // Enter belongs to the grid while it has the focus: it picks the row.
    if (watched == m_grid) {
        if (m_keys && event->type() == QEvent::FocusIn)
            m_keys->setActive(false);
        if (m_keys && event->type() == QEvent::FocusOut)
            m_keys->setActive(true);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                pickRow(m_grid->currentIndex().row());
                // Returning true consumes the key, so the grid never acts on this Enter itself.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The picker lives on the stack only for the modal exec. A closed or rejected dialog gives
// nullopt. An accepted one returns the IDNO stored by pickRow.
std::optional<QString> TzfQBank::pick(const ParamStore& store, shell::Prompter& prompter,
                                      QWidget* parent) {
    TzfQBank picker(store, prompter, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.picked();
}

void TzfQBank::search() {
    // Each criterion is trimmed before querying, so a field holding only spaces narrows nothing
    // beyond an empty one.
    auto rows = m_store.banks(m_idno->text().trimmed(), m_name->text().trimmed(),
                              m_bank->text().trimmed()); // (1)
    // On a failed query the method returns before clearing anything, so the previous list and
    // m_shown stay as they were.
    if (!rows) {
        m_prompter.error(QStringLiteral("讀取銀行資料發生錯誤") + rows.error().detail);
        return;
    }
    QList<QStringList> shown;
    // m_shown is rebuilt in step with the model's rows, so row n of the grid maps to m_shown[n]
    // for pickRow.
    m_shown.clear();
    for (const BankAccount& bank : *rows) {
        shown << QStringList{bank.IDNO, bank.Name, bank.Bank};
        m_shown << bank.IDNO;
    }
    m_model->setRows(shown);
    // An empty result leaves no row selected. Enter then yields row -1, which pickRow ignores.
    if (!shown.isEmpty())
        m_grid->selectRow(0);
}

void TzfQBank::pickRow(int row) {
    // This rejects invalid indexes such as -1, leaving the picker open with no pick.
    if (row < 0 || row >= m_shown.size())
        return;
    m_picked = m_shown[row];
    accept();
}

} // namespace admin::ui
