// tfrmquery.cpp: the widgets of the search window and their translation into rows.
// Invariants:
//   (1) At creation and after 取消 only row 1 is enabled; entering the value edit of a row
//       enables the next row (the last row stays the last).
//   (2) Leaving a value edit for another box checks its row; a refused value gets the focus
//       back.
//   (3) 確認 closes the window only when the filter was decided; a refusal or a search error
//       leaves it open with the rows as typed.
//   (4) Enter and the arrows move between the boxes (TjzKeyMove).
// Logic: vouchers/searchcondition.cpp.

#include "vouchers/ui/tfrmquery.h"

#include <array>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/prompter.h"
#include "shell/ui/tjzkeymove.h"

namespace vouchers {

struct TfrmQuery::Row {
    QComboBox* join = nullptr; // none on the first row
    QComboBox* field = nullptr;
    QComboBox* op = nullptr;
    QLineEdit* value = nullptr;
};

struct TfrmQuery::Widgets {
    std::array<Row, kSearchRows> rows;
    QPushButton* bbok = nullptr;
    QPushButton* bbclear = nullptr;
    QPushButton* bbExit = nullptr;
};

namespace {

QComboBox* comboOf(const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

TfrmQuery::TfrmQuery(SearchTarget target, const shell::SessionContext& session,
                     shell::Prompter& prompter, LineSearch* lines, QWidget* parent)
    : QWidget(parent, Qt::Window), m_condition(target, session, prompter), m_prompter(prompter),
      m_lines(lines), m_ui(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("TfrmQuery"));
    setWindowTitle(QStringLiteral("條件查詢視窗"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildRows();
    onClear();
    (void)shell::TjzKeyMove::install(this); // (4); a new window has none yet
}

TfrmQuery::~TfrmQuery() = default;

void TfrmQuery::buildRows() {
    auto* grid = new QGridLayout;
    QStringList fieldLabels;
    for (const auto& field : m_condition.fields())
        fieldLabels << field.label;
    for (int i = 0; i < kSearchRows; ++i) {
        Row& row = m_ui->rows[i];
        if (i > 0) {
            row.join = comboOf(searchJoins(), this);
            row.join->setObjectName(QStringLiteral("join%1").arg(i + 1));
            grid->addWidget(row.join, i, 0);
        }
        row.field = comboOf(fieldLabels, this);
        row.op = comboOf(searchOperators(), this);
        row.value = new QLineEdit(this);
        row.field->setObjectName(QStringLiteral("field%1").arg(i + 1));
        row.op->setObjectName(QStringLiteral("op%1").arg(i + 1));
        row.value->setObjectName(QStringLiteral("value%1").arg(i + 1));
        grid->addWidget(row.field, i, 1);
        grid->addWidget(row.op, i, 2);
        grid->addWidget(row.value, i, 3);
        for (QWidget* box : {static_cast<QWidget*>(row.join), static_cast<QWidget*>(row.field),
                             static_cast<QWidget*>(row.op), static_cast<QWidget*>(row.value)})
            if (box)
                box->installEventFilter(this);
    }
    grid->setColumnStretch(3, 1);

    auto* help = new QLabel(
        QStringLiteral("條件設定方式:\n"
                       "   查詢日期型態:     例如傳票日期等於88/03/01      則輸入   880301\n"
                       "   查詢數字型態:     例如傳票編號等於808010005   則輸入   808010005\n"
                       "查詢非數字型態  例如傳票編號等於A1230005    則輸入  A1230005\n"
                       "   例如建立者等於使用者代號TAVRO      則輸入   TAVRO"),
        this);

    m_ui->bbok = new QPushButton(QStringLiteral("確認"), this);
    m_ui->bbclear = new QPushButton(QStringLiteral("取消"), this);
    m_ui->bbExit = new QPushButton(QStringLiteral("離開"), this);
    m_ui->bbok->setObjectName(QStringLiteral("bbok"));
    m_ui->bbclear->setObjectName(QStringLiteral("bbclear"));
    m_ui->bbExit->setObjectName(QStringLiteral("bbExit"));
    connect(m_ui->bbok, &QPushButton::clicked, this, &TfrmQuery::onOk);
    connect(m_ui->bbclear, &QPushButton::clicked, this, &TfrmQuery::onClear);
    connect(m_ui->bbExit, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ui->bbok);
    buttons->addWidget(m_ui->bbclear);
    buttons->addWidget(m_ui->bbExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(help);
    layout->addLayout(buttons);
}

std::vector<SearchRow> TfrmQuery::rows() const {
    std::vector<SearchRow> rows;
    for (const Row& row : m_ui->rows)
        rows.push_back(SearchRow{row.join ? row.join->currentIndex() : -1,
                                 row.field->currentIndex(), row.op->currentIndex(),
                                 row.value->text()});
    return rows;
}

bool TfrmQuery::isRowEnabled(int index) const {
    return m_ui->rows.at(index).field->isEnabled();
}

void TfrmQuery::enableRow(int index, bool enabled) {
    const Row& row = m_ui->rows.at(index);
    if (row.join)
        row.join->setEnabled(enabled);
    row.field->setEnabled(enabled);
    row.op->setEnabled(enabled);
    row.value->setEnabled(enabled);
}

bool TfrmQuery::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < kSearchRows; ++i) {
        if (watched != m_ui->rows[i].value)
            continue;
        if (event->type() == QEvent::FocusIn && i + 1 < kSearchRows)
            enableRow(i + 1, true); // (1)
        if (event->type() == QEvent::FocusOut)
            leaveValue(i);
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmQuery::leaveValue(int index) {
    // Checked once the focus has landed: leaving for a button is left to that button (確認
    // checks every row itself, 取消 and 離開 need no check).
    QTimer::singleShot(0, this, [this, index] {
        const QWidget* now = QApplication::focusWidget();
        if (now == m_ui->bbok || now == m_ui->bbclear || now == m_ui->bbExit)
            return;
        const auto term = m_condition.termOf(index, rows()[index]);
        if (!term)
            m_ui->rows[index].value->setFocus(); // (2)
    });
}

void TfrmQuery::onOk() {
    const auto filter = m_condition.apply(rows(), m_lines);
    if (!filter) { // (3)
        if (filter.error().code != core::ErrorCode::Refused)
            m_prompter.error(filter.error().detail);
        return;
    }
    emit applied(*filter);
    close();
}

void TfrmQuery::onClear() {
    for (int i = 0; i < kSearchRows; ++i) {
        const Row& row = m_ui->rows[i];
        if (row.join)
            row.join->setCurrentIndex(-1);
        row.field->setCurrentIndex(-1);
        row.op->setCurrentIndex(-1);
        row.value->clear();
        enableRow(i, i == 0); // (1)
    }
}

} // namespace vouchers
