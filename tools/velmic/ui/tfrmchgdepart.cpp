// tfrmchgdepart.cpp: the department renumbering's main window (see tfrmchgdepart.h).
// Invariants:
//   (1) At most one case box is ticked; ticking one clears the others, and a box can be
//       cleared so that none is ticked (save then only refreshes).
//   (2) The progress window of cases 1 and 4 is closed when the case returns.
//   (3) Once case 3 completed, leaving its window again by tbExit disables tbSave for the
//       rest of the run.

#include "tools/velmic/ui/tfrmchgdepart.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/companyregistry.h"
#include "db/database.h"
#include "shell/prompter.h"
#include "shell/ui/tmprogresswnd.h"
#include "tools/velmic/departmentcases.h"
#include "tools/velmic/ui/tfrmdepartcode.h"
#include "tools/velmic/velmiccompany.h"

namespace velmic {

// Builds the toolbar, the one-row company list and the four case boxes, creates both code windows
// once, and fills the list from the registry.
Tfrmchgdepart::Tfrmchgdepart(shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_prompter(prompter) {
    setObjectName(QStringLiteral("frmchgdepart"));
    setWindowTitle(QStringLiteral("部門更新"));

    m_save = new QToolButton(this);
    m_save->setObjectName(QStringLiteral("tbSave"));
    m_save->setText(QStringLiteral("存檔"));
    m_save->setToolTip(QStringLiteral("存檔"));
    auto* exit = new QToolButton(this);
    exit->setObjectName(QStringLiteral("tbExit"));
    exit->setText(QStringLiteral("離開"));
    exit->setToolTip(QStringLiteral("離開"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_save);
    bar->addWidget(exit);
    bar->addStretch();

    // Starts with no rows; readCompanies fills it and clears it again on each refresh.
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("公司代號"), QStringLiteral("公司名稱"), QStringLiteral("存放目錄")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grid->setMaximumHeight(110);
    m_grid->setTabKeyNavigation(false); // Tab leaves the one-row list for the case boxes

    // Shown in the order 1, 4, 2, 3; kept in case order.
    const QString texts[] = {
        QStringLiteral("部門管理中有全公司的存在,且其部門代號為 000  者 !"),
        QStringLiteral("部門管理中有全公司的存在,但其部門代號不為 000  者 !"),
        QStringLiteral("部門管理中沒有全公司的存在,但有部門代號為 000  者!"),
        QStringLiteral("部門管理中沒有全公司的存在,且部門代號沒有 000 者 !"),
    };
    // Each lambda captures its index, so boxToggled learns which box changed and can clear the
    // other three, keeping invariant (1).
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QCheckBox(texts[i], this);
        m_boxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        connect(m_boxes[i], &QCheckBox::toggled, this,
                [this, i](bool on) { boxToggled(m_boxes[i], on); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid);
    // Only the layout and the tab order follow the shown order; m_boxes stays in case order, so
    // tickedCase and tick can map index i to case i + 1.
    for (int i : {0, 3, 1, 2})
        layout->addWidget(m_boxes[i]);
    setTabOrder(m_grid, m_boxes[0]);
    setTabOrder(m_boxes[0], m_boxes[3]);
    setTabOrder(m_boxes[3], m_boxes[1]);
    setTabOrder(m_boxes[1], m_boxes[2]);
    setTabOrder(m_boxes[2], m_save);
    setTabOrder(m_save, exit);
    m_save->setFocusPolicy(Qt::StrongFocus);
    exit->setFocusPolicy(Qt::StrongFocus);
    resize(620, 320);

    // Both code windows live as long as this window, so their done state carries from one save to
    // the next; invariant (3) relies on that.
    m_nameWindow = new Tfrmchgdepname(this);
    m_numberWindow = new Tfrmchgdepno(this);
    connect(m_save, &QToolButton::clicked, this, &Tfrmchgdepart::tbSaveClick);
    connect(exit, &QToolButton::clicked, this, &QWidget::close);
    readCompanies();
    m_grid->setFocus();
}

Tfrmchgdepart::~Tfrmchgdepart() = default;

// Only a tick clears the others, and clearing a box does nothing, which lets no box be ticked.
// Each setChecked(false) fires toggled(false) again, and that call returns at once, so the chain
// stops after one level.
void Tfrmchgdepart::boxToggled(QCheckBox* box, bool on) {
    if (!on)
        return;
    for (QCheckBox* other : m_boxes)
        if (other != box)
            other->setChecked(false);
}

// Returns the first ticked box in case order; for example, with only m_boxes[2] ticked the result
// is 3. Under invariant (1) there is never a second one.
int Tfrmchgdepart::tickedCase() const {
    for (int i = 0; i < 4; ++i)
        if (m_boxes[i]->isChecked())
            return i + 1;
    return 0;
}

// Numbers outside 1 to 4 are ignored; a valid one goes through setChecked, so toggled clears the
// other boxes exactly as a click would.
void Tfrmchgdepart::tick(int whichCase) {
    if (whichCase >= 1 && whichCase <= 4)
        m_boxes[whichCase - 1]->setChecked(true);
}

// The list is emptied first, so on a registry error it stays empty after the message. Only records
// whose ID equals kCompanyId are shown, each inserted at row 0, so with several matches the last
// one read ends up on top.
void Tfrmchgdepart::readCompanies() {
    m_grid->setRowCount(0);
    auto registry = db::readRegistry();
    if (!registry) {
        m_prompter.error(registry.error().detail);
        return;
    }
    for (const db::RegisteredCompany& c : registry->companies) {
        if (c.record.ID != kCompanyId)
            continue;
        m_grid->insertRow(0);
        const QString cells[] = {c.record.ID, c.record.Name, c.record.Directory};
        for (int col = 0; col < 3; ++col)
            m_grid->setItem(0, col, new QTableWidgetItem(cells[col]));
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

// Returns at once while tbSave is disabled, because the method is public and can be called without
// a click. With no box ticked, only the list is read again.
void Tfrmchgdepart::tbSaveClick() {
    if (!m_save->isEnabled())
        return;
    auto company = prepareCompany();
    // Any failure to prepare or open the company is reported and the list read again, since the
    // registry record may already have been rewritten.
    if (!company) {
        m_prompter.error(company.error().detail);
        readCompanies();
        return;
    }
    auto database = db::Database::openCompany(company->directory);
    if (!database) {
        m_prompter.error(database.error().detail);
        readCompanies();
        return;
    }
    DepartmentCases cases(*database, m_prompter);
    const int which = tickedCase();
    // Cases 1 and 4 need no code, so they run with an empty one and show the progress window here.
    if (which == 1 || which == 4) {
        shell::TmProgressWnd progress(this);
        progress.setCaption(kProgressCaption);
        // A maximum of 0 closes the progress window; the first call with a nonzero maximum sets
        // that maximum and shows it, and every call moves the position.
        cases.run(DepartmentCase(which), {}, [&](int position, int maximum) {
            if (maximum == 0) {
                progress.Close();
                return;
            }
            if (!progress.isShown()) {
                progress.setMax(maximum);
                progress.Show();
            }
            progress.SetPosition(position);
        });
    } else if (which == 2 || which == 3) {
        TfrmDepartCode* window =
            which == 2 ? static_cast<TfrmDepartCode*>(m_nameWindow) : m_numberWindow;
        // Read before exec, because a successful run inside exec marks the window done.
        const bool doneBefore = window->isDone();
        // The callback captures cases and which by reference, so it is only valid during exec; it
        // is cleared straight after so the window never keeps a callback to these locals.
        window->setRunCase([&](const QString& code, const Progress& progress) {
            return cases.run(DepartmentCase(which), code, progress);
        });
        const int result = window->exec();
        window->setRunCase({});
        // Leaving the case-3 window by tbExit after it had completed on an earlier save turns
        // tbSave off.
        if (which == 3 && doneBefore && result == QDialog::Rejected)
            m_save->setEnabled(false); // (3)
    }
    // Read again after every case so the list shows the record as it is now stored.
    readCompanies();
}

} // namespace velmic
