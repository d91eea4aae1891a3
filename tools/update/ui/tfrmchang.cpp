// tfrmchang.cpp: the database update window (see tfrmchang.h).
// Invariants:
//   (1) The grid is emptied at the start of each run; rows appear as the passes make them.
//   (2) "開始更新" stays pressed and the window takes no input while a run goes on.

#include "tools/update/ui/tfrmchang.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/prompter.h"
#include "tools/update/databaseupdate.h"

namespace dbupdate {

TfrmChang::TfrmChang(shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_prompter(prompter) {
    setObjectName(QStringLiteral("frmChang"));
    setWindowTitle(QStringLiteral("Ledgora 資料庫更新"));

    auto* warning = new QVBoxLayout;
    const QString lines[] = {QStringLiteral("資料庫更新時請"), QStringLiteral("勿開啟"),
                             QStringLiteral("Ledgora任何系統"),
                             QStringLiteral("否則無法正確的更新Ledgora資料庫")};
    for (const QString& text : lines) {
        auto* label = new QLabel(text, this);
        QFont f = label->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        warning->addWidget(label);
    }
    m_bok = new QPushButton(QStringLiteral("開始更新"), this);
    m_bok->setObjectName(QStringLiteral("bok"));
    auto* exit = new QPushButton(QStringLiteral("離開"), this);
    exit->setObjectName(QStringLiteral("bexit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_bok);
    buttons->addWidget(exit);
    buttons->addStretch();

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("公司名稱"), QStringLiteral("資料表"), QStringLiteral("更新結果")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setColumnWidth(1, 140);
    m_grid->setColumnWidth(2, 140);
    m_grid->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(warning);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addStretch(); // keeps the warning together while the grid is hidden
    resize(560, 460);

    connect(m_bok, &QPushButton::clicked, this, &TfrmChang::bokClick);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_bok->setFocus();
}

void TfrmChang::bokClick() {
    m_bok->setDown(true);
    setEnabled(false);
    m_grid->setRowCount(0);
    m_grid->show();
    const auto rows = updateDatabases(m_prompter, [this](const UpdateRow& row) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        const QString cells[] = {row.company, row.table, row.outcome};
        for (int c = 0; c < 3; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        m_grid->scrollToBottom();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setEnabled(true);
    m_bok->setDown(false);
    if (!rows) {
        m_failed = true;
        // The failure message was shown; the program ends, leaving what was done.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

} // namespace dbupdate
