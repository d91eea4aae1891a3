// tzfreprocess.cpp: the rebuild window (tzfreprocess.h).

#include "tools/reprocess/ui/tzfreprocess.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include "db/companyregistry.h"
#include "db/database.h"
#include "db/serveraddress.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"
#include "shell/ui/waitcursor.h"
#include "tools/reprocess/reprocess.h"

namespace reprocess_ui {

// Without a prompter, every message goes to the window's own m_boxes; a prompter given by the
// caller takes all messages instead.
TzfReprocess::TzfReprocess(shell::Prompter* prompter, QWidget* parent)
    : QWidget(parent), m_boxes(this), m_prompter(prompter ? *prompter : m_boxes) {
    setWindowTitle(QStringLiteral("Ledgora reprocess v%1").arg(QStringLiteral(LEDGORA_VERSION)));
    edCompany = new QComboBox(this);
    edPath = new QLineEdit(this);
    bnPath = new QPushButton(QStringLiteral("…"), this);
    bnPath->setFixedWidth(32);
    // The default range is the current calendar year, from the first of January to the
    // thirty-first of December.
    const int year = QDate::currentDate().year();
    edDay1 = new QDateEdit(QDate(year, 1, 1), this);
    edDay2 = new QDateEdit(QDate(year, 12, 31), this);
    for (QDateEdit* d : {edDay1, edDay2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    }
    lbStartM = new QLabel(QStringLiteral("會計開始月份: --"), this);
    bnGo = new QPushButton(QStringLiteral("開始驗算"), this);
    bnStop = new QPushButton(QStringLiteral("中止"), this);
    bnClose = new QPushButton(QStringLiteral("結束"), this);
    // Stop can be pressed only during a run; setRunning switches it.
    bnStop->setEnabled(false);
    edGrid = new QTableWidget(this);
    edGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edList = new QListWidget(this);
    // The list stays hidden until a run ends with a log or with problem keys; the grid shows by
    // default.
    edList->hide();
    lbProgress = new QProgressBar(this);
    lbProgress->setRange(0, 100);
    lbProgress->setValue(0);
    lbStatus = new QStatusBar(this);
    lbStatus->setSizeGripEnabled(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("公司"), this), 0, 0);
    form->addWidget(edCompany, 0, 1, 1, 4);
    auto* pathLabel = new QLabel(QStringLiteral("資料庫路徑"), this);
    pathLabel->setBuddy(edPath);
    form->addWidget(pathLabel, 1, 0);
    form->addWidget(edPath, 1, 1, 1, 3);
    form->addWidget(bnPath, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("驗算日期自"), this), 2, 0);
    form->addWidget(edDay1, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("至"), this), 2, 2);
    form->addWidget(edDay2, 2, 3);
    form->addWidget(lbStartM, 3, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {bnGo, bnStop, bnClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(edGrid, 1);
    layout->addWidget(edList, 1);
    layout->addWidget(lbProgress);
    layout->addWidget(lbStatus);
    resize(720, 520);

    // Names as the tests and the help page refer to them.
    const std::pair<QWidget*, const char*> named[] = {
        {edCompany, "edCompany"}, {edPath, "edPath"}, {bnPath, "bnPath"},
        {edDay1, "edDay1"},       {edDay2, "edDay2"}, {lbStartM, "lbStartM"},
        {bnGo, "bnGo"},           {bnStop, "bnStop"}, {bnClose, "bnClose"},
        {edGrid, "edGrid"},       {edList, "edList"}, {lbProgress, "lbProgress"},
        {lbStatus, "lbStatus"}};
    for (const auto& [widget, name] : named)
        widget->setObjectName(QLatin1String(name));
    setObjectName(QStringLiteral("TzfReprocess"));

    // Choosing a company fills the path; typing a path selects the matching company, or none.
    connect(edCompany, &QComboBox::currentIndexChanged, this, &TzfReprocess::companyChanged);
    connect(edPath, &QLineEdit::textEdited, this, &TzfReprocess::pathEdited);
    connect(bnPath, &QPushButton::clicked, this, &TzfReprocess::choosePath);
    connect(bnGo, &QPushButton::clicked, this, &TzfReprocess::go);
    // Pressing Stop only sets the flag. run blocks the event loop, so the press is seen only
    // through the processEvents calls in the progress callbacks, and run then reads the flag
    // through stopRequested.
    connect(bnStop, &QPushButton::clicked, this, [this] {
        m_stop = true;
        bnStop->setEnabled(false);
    });
    connect(bnClose, &QPushButton::clicked, this, &QWidget::close);
}

// m_directories stays parallel to the combo entries, so entry i opens directory i. Entries are
// numbered from 01 in registry order; the third shows as 03.
void TzfReprocess::loadCompanies() {
    auto registry = db::readRegistry();
    if (!registry) {
        m_prompter.error(registry.error().detail);
        return;
    }
    // Without the blocker, each addItem could call companyChanged.
    const QSignalBlocker block(edCompany);
    int position = 0;
    for (const db::RegisteredCompany& c : registry->companies) {
        if (position == 99)
            break; // the position is two digits
        ++position;
        edCompany->addItem(QStringLiteral("%1 %2 %3")
                               .arg(position, 2, 10, QLatin1Char('0'))
                               .arg(c.record.ID, c.record.Name));
        m_directories << c.directory;
    }
    // This call is needed because the blocked signals suppressed the change made by the first
    // addItem.
    if (!m_directories.isEmpty()) {
        edCompany->setCurrentIndex(0);
        companyChanged(0);
    }
}

// The index -1 set by pathEdited leaves the typed path as it is.
void TzfReprocess::companyChanged(int index) {
    if (index >= 0 && index < m_directories.size())
        edPath->setText(m_directories[index]);
}

// indexOf gives -1 for a path that matches no registered directory, which clears the selection.
// The blocker keeps companyChanged from rewriting the text being typed.
void TzfReprocess::pathEdited(const QString& text) {
    const QSignalBlocker block(edCompany);
    edCompany->setCurrentIndex(m_directories.indexOf(text));
}

void TzfReprocess::choosePath() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("請挑選要驗算的資料庫所在路徑中任一 db 檔"), edPath->text(),
        QStringLiteral("Database Files (*.db)"));
    if (file.isEmpty())
        return;
    // The folder of the chosen file becomes the path, since a directory company is a folder.
    edPath->setText(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    // setText emits no textEdited, so the combo is brought into step by hand.
    pathEdited(edPath->text());
}

void TzfReprocess::setRunning(bool running) {
    // Everything except Stop is disabled during a run, Close included.
    for (QWidget* w : std::initializer_list<QWidget*>{edCompany, edPath, bnPath, edDay1, edDay2,
                                                      bnGo, bnClose, edGrid, edList})
        w->setEnabled(!running);
    bnStop->setEnabled(running);
}

void TzfReprocess::go() {
    if (edDay2->date() < edDay1->date()) {
        m_prompter.warning(QStringLiteral("截止日期應在開始日期之後!"));
        return;
    }
    const QString path = edPath->text().trimmed();
    // A directory company is a folder; a server company's address is checked by opening it.
    if (path.isEmpty() || (!db::isServerAddress(path) && !QFileInfo(path).isDir())) {
        m_prompter.warning(QStringLiteral("請先指定正確的資料庫路徑"));
        edPath->setFocus();
        return;
    }
    // The grid is emptied first, because found fills it during the run.
    edGrid->clear();
    edGrid->setRowCount(0);
    edGrid->setColumnCount(0);
    edList->clear();
    edList->hide();
    edGrid->show();
    // Resetting the flag keeps an earlier press from stopping this run.
    m_stop = false;
    setRunning(true);
    {
        shell::WaitCursor wait;
        lbStatus->showMessage(QStringLiteral("連接資料庫"));
        // Lets the status text paint before openCompany blocks.
        qApp->processEvents();
        auto company = db::Database::openCompany(path);
        std::optional<reprocess::Result> result;
        // No company there, or a server address that is no address: the path is wrong.
        if (!company && (company.error().code == core::ErrorCode::NotFound ||
                         company.error().code == core::ErrorCode::Invalid)) {
            m_prompter.warning(QStringLiteral("請先指定正確的資料庫路徑"));
            edPath->setFocus();
        } else if (!company) {
            m_prompter.error(company.error().detail);
        } else if (auto settings = shell::readCompanySettings(*company); !settings) {
            m_prompter.error(settings.error().detail);
        } else {
            shell::SessionContext session;
            session.settings = *settings;
            // The work date comes from the session clock, and refreshWorkDateText keeps its text
            // form in step.
            session.WorkDate = session.clock.today();
            session.refreshWorkDateText();
            // StartM is padded to two digits, so "4" shows as "04".
            lbStartM->setText(QStringLiteral("會計開始月份: %1")
                                  .arg(settings->StartM.rightJustified(2, QLatin1Char('0'))));
            reprocess::Progress progress;
            progress.step = [this](const QString& step) {
                lbStatus->showMessage(step);
                edList->addItem(QTime::currentTime().toString(u"HH:mm:ss ") + step);
                lbProgress->setRange(0, 100);
                // Only the step 完成 fills the bar; every other step restarts it at zero.
                lbProgress->setValue(step == QStringLiteral("完成") ? 100 : 0);
                qApp->processEvents();
            };
            progress.advanced = [this](int done, int total) {
                // With zero rows the range would be 0..0, which Qt shows as a busy bar; the
                // minimum of 1 keeps a normal empty bar.
                lbProgress->setRange(0, std::max(total, 1));
                lbProgress->setValue(done);
                qApp->processEvents();
            };
            progress.stopRequested = [this] { return m_stop; };
            progress.found = [this](const reprocess::CheckRows& rows) { showRows(rows); };
            result = reprocess::run(*company, session, m_prompter, edDay1->date(), edDay2->date(),
                                    progress);
        }
        // result stays empty when the company could not be opened or its settings read; the
        // message shown earlier is then all the user sees.
        if (result)
            showResult(*result);
    }
    // Cleared again so that a press arriving after run returned does not carry over.
    m_stop = false;
    setRunning(false);
}

void TzfReprocess::showRows(const reprocess::CheckRows& rows) {
    // A row with fewer values than the headings leaves its remaining cells empty.
    edGrid->setColumnCount(rows.columns.size());
    edGrid->setHorizontalHeaderLabels(rows.columns);
    edGrid->setRowCount(rows.rows.size());
    for (int row = 0; row < rows.rows.size(); ++row)
        for (int col = 0; col < rows.rows[row].size(); ++col)
            edGrid->setItem(row, col, new QTableWidgetItem(rows.rows[row][col]));
    edGrid->resizeColumnsToContents();
}

void TzfReprocess::showResult(const reprocess::Result& r) {
    // For Done, the message lines are appended under the step log, which is kept, and the grid of
    // check rows gives way to the list.
    if (r.outcome == reprocess::Outcome::Done) {
        lbStatus->showMessage(QStringLiteral("完成"));
        lbProgress->setRange(0, 100);
        lbProgress->setValue(100);
        // What was done stays on view: the steps with their times, then the closing message.
        edList->addItems(r.message.split(u'\n', Qt::SkipEmptyParts));
        edGrid->hide();
        edList->show();
        return;
    }
    // Problem keys replace the step log. Other outcomes without keys leave the grid, with any rows
    // a check found, on view.
    if (!r.problemKeys.isEmpty()) {
        edList->clear();
        edList->addItems(r.problemKeys);
        edGrid->hide();
        edList->show();
    }
}

} // namespace reprocess_ui
