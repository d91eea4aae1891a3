// tfrmbackuptask.cpp: the backup and restore window; every decision is BackupTask's.
// Invariants:
//   (1) While an operation runs its OK button is disabled and its Cancel button enabled;
//       afterwards the reverse, the progress bar at 0 and the status label empty.
//   (2) The page is the dispatcher's choice: the page bar does not take clicks.
//   (3) After a successful restore the application ends when the window has closed.
// Logic: admin/backuptask.h. Registration with the main window: adminwindows.h.

#include "admin/ui/tfrmbackuptask.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/backuptask.h"
#include "admin/tjzbackupfile.h"
#include "admin/ui/archivelistmodel.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace admin {
namespace {

// Shared by the save dialog and both open dialogs: archives by their extension first, any file
// second.
const QString kFilter = QStringLiteral("備份檔(*.bck);;所有檔案(*.*)");

QToolButton* helpButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("?"));
    button->setToolTip(QStringLiteral("操作說明"));
    return button;
}

// A bar without a range: the style keeps it moving while the archive is written or read.
QProgressBar* animation(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    // A range of 0 to 0 turns the bar into a busy indicator; it stays hidden until a path is
    // edited or an operation runs.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->hide();
    return bar;
}

QLabel* picture(QWidget* parent) {
    constexpr int kPictureSize = 48;
    auto* label = new QLabel(parent);
    // The picture shown on a page until its path is first edited, when the busy bar takes its
    // place.
    label->setPixmap(parent->style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(kPictureSize));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A label whose accelerator ("(&T)") moves the focus to `buddy`.
QLabel* buddyLabel(const QString& caption, QWidget* buddy) {
    // Parented to the buddy's parent so the label belongs to the same page as its field.
    auto* label = new QLabel(caption, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

// Help on the left; OK and Cancel pushed to the right by the stretch.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel, QToolButton* help) {
    auto* row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

// m_task is built on *m_archive, so m_archive must be declared before m_task for the archive to
// exist when the task takes it.
TfrmBackupTask::TfrmBackupTask(shell::SessionContext& session, shell::Prompter& prompter,
                               QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter),
      m_archive(std::make_unique<TJzBackupFile>(prompter)),
      m_task(std::make_unique<BackupTask>(*m_archive, prompter, session.CurrentCompanyDir)) {
    BackupTask::configure(*m_archive);
    m_task->setCompany(session);
    setWindowTitle(QStringLiteral("備份及回存作業"));
    m_pages = new QTabWidget(this);
    m_pages->addTab(buildBackupPage(), QStringLiteral("備份"));
    m_pages->addTab(buildRestorePage(), QStringLiteral("回存"));
    m_pages->addTab(buildConfirmPage(), QStringLiteral("確認"));
    m_pages->tabBar()->setEnabled(false); // (2)
    // Shows the data directory at first, the current file name during a run, and a status or
    // summary afterwards.
    m_lblBackupFilename = new QLabel(m_task->dataDirectory(), this);
    m_pgbBackupProcess = new QProgressBar(this);
    // 0 to 100, the same scale as the TPercentage the archive reports.
    m_pgbBackupProcess->setRange(0, 100);
    m_pgbBackupProcess->setValue(0);
    // The archive reports each file's progress; the window repaints it while the work goes
    // on (user input waits: nothing may start or close mid-archive).
    m_archive->OnProgress = [this](TJzBackupFile&, const QString& fileName, TPercentage percent,
                                   bool&) {
        m_pgbBackupProcess->setValue(percent);
        m_lblBackupFilename->setText(fileName);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    auto* btnClose = new QPushButton(QStringLiteral("結束(&C)"), this);
    // Goes through done(), which refuses to close while the archive is busy.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_lblBackupFilename);
    layout->addWidget(m_pgbBackupProcess);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
}

TfrmBackupTask::~TfrmBackupTask() = default;

QWidget* TfrmBackupTask::buildBackupPage() {
    auto* page = new QWidget;
    m_edtBackupTo = new QLineEdit(page);
    m_edtBackupTo->setToolTip(QStringLiteral("填入備份記錄檔的目錄及檔名"));
    auto* btnBackupFrom = new QToolButton(page);
    btnBackupFrom->setText(QStringLiteral("..."));
    btnBackupFrom->setToolTip(QStringLiteral("按此選擇目錄及檔名"));
    m_edtBackupTitle = new QLineEdit(page);
    m_edtBackupTitle->setToolTip(QStringLiteral("填入備份檔的標題文字"));
    m_btnOkBackup = new QPushButton(QStringLiteral("確定"), page);
    m_btnCancelBackup = new QPushButton(QStringLiteral("取消"), page);
    m_aniBackup = animation(page);
    m_imgBackupDescript = picture(page);
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(QStringLiteral("Memobck"));
    memo->setReadOnly(true);
    memo->setPlainText(
        QStringLiteral("注意!\n執行此功能時，請先\n關閉所有已開啟的其\n它功能選項 。\n"
                       "或先離開本系統\n再重新進入此功能， \n以確保系統無其它功\n能正在進行"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_edtBackupTo);
    pathRow->addWidget(btnBackupFrom);
    auto* form = new QFormLayout;
    form->addRow(buddyLabel(QStringLiteral("備份至(&T)"), m_edtBackupTo), pathRow);
    form->addRow(buddyLabel(QStringLiteral("備份標題(&A)"), m_edtBackupTitle), m_edtBackupTitle);
    // Room for a whole path; the notice is read, not typed into, and stays out of the Tab
    // order, which follows the fields and then the buttons.
    m_edtBackupTo->setMinimumWidth(m_edtBackupTo->fontMetrics().averageCharWidth() * 48);
    memo->setFocusPolicy(Qt::NoFocus);
    QToolButton* help = helpButton(page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_imgBackupDescript);
    layout->addWidget(m_aniBackup);
    layout->addWidget(memo);
    layout->addLayout(buttonRow(m_btnOkBackup, m_btnCancelBackup, help));
    const QList<QWidget*> order{m_edtBackupTo, btnBackupFrom,     m_edtBackupTitle,
                                m_btnOkBackup, m_btnCancelBackup, help};
    // Links each widget to the next, so the six in the list give five links.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Both stay disabled until a path is typed; running() then switches them.
    m_btnOkBackup->setEnabled(false);
    m_btnCancelBackup->setEnabled(false);
    // Every keystroke re-evaluates the OK button and swaps the picture for the busy bar.
    connect(m_edtBackupTo, &QLineEdit::textChanged, this,
            [this] { pathEdited(m_edtBackupTo, m_btnOkBackup, m_imgBackupDescript, m_aniBackup); });
    connect(btnBackupFrom, &QToolButton::clicked, this, &TfrmBackupTask::btnBackupFromClick);
    connect(m_btnOkBackup, &QPushButton::clicked, this, &TfrmBackupTask::btnOKBackupClick);
    connect(m_btnCancelBackup, &QPushButton::clicked, this,
            [this] { btnCancelClick(m_btnCancelBackup, m_btnOkBackup, m_aniBackup); });
    return page;
}

QWidget* TfrmBackupTask::buildRestorePage() {
    auto* page = new QWidget;
    m_edtRestoreFrom = new QLineEdit(page);
    m_edtRestoreFrom->setToolTip(QStringLiteral("填入備份檔的目錄及檔名"));
    auto* btnRestoreFrom = new QToolButton(page);
    btnRestoreFrom->setText(QStringLiteral("..."));
    btnRestoreFrom->setToolTip(QStringLiteral("按此選擇備份檔的目錄及檔名"));
    // The data directory the restore goes into; the checked radio button is the only destination
    // offered.
    auto* label1 = new QLabel(m_task->dataDirectory(), page);
    auto* rbOrigPath = new QRadioButton(QStringLiteral("回存至原目錄"), page);
    rbOrigPath->setChecked(true);
    m_btnOkRestore = new QPushButton(QStringLiteral("確定"), page);
    m_btnCancelRestore = new QPushButton(QStringLiteral("取消"), page);
    m_aniRestore = animation(page);
    m_imgRestoreDescript = picture(page);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_edtRestoreFrom);
    pathRow->addWidget(btnRestoreFrom);
    auto* form = new QFormLayout;
    form->addRow(buddyLabel(QStringLiteral("回存來源(&F)"), m_edtRestoreFrom), pathRow);
    form->addRow(label1);
    form->addRow(rbOrigPath);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_imgRestoreDescript);
    layout->addWidget(m_aniRestore);
    layout->addStretch();
    layout->addLayout(buttonRow(m_btnOkRestore, m_btnCancelRestore, helpButton(page)));
    m_btnOkRestore->setEnabled(false);
    m_btnCancelRestore->setEnabled(false);
    connect(m_edtRestoreFrom, &QLineEdit::textChanged, this, [this] {
        pathEdited(m_edtRestoreFrom, m_btnOkRestore, m_imgRestoreDescript, m_aniRestore);
    });
    connect(btnRestoreFrom, &QToolButton::clicked, this, &TfrmBackupTask::btnRestoreFromClick);
    connect(m_btnOkRestore, &QPushButton::clicked, this, &TfrmBackupTask::btnOKRestoreClick);
    connect(m_btnCancelRestore, &QPushButton::clicked, this,
            [this] { btnCancelClick(m_btnCancelRestore, m_btnOkRestore, m_aniRestore); });
    return page;
}

QWidget* TfrmBackupTask::buildConfirmPage() {
    auto* page = new QWidget;
    m_edTitleInfo = new QLineEdit(page);
    m_edTitleInfo->setReadOnly(true);
    auto* btnSelectFile = new QPushButton(QStringLiteral("選擇檔案..."), page);
    // Owned by the window, not the page, and cleared before each new archive is read.
    m_lsvBackupInfo = new ArchiveListModel(this);
    auto* view = new QTableView(page);
    view->setModel(m_lsvBackupInfo);
    // The last column takes the spare width, so the date is never cut off.
    view->horizontalHeader()->setStretchLastSection(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("檔案標題"), m_edTitleInfo);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(btnSelectFile);
    layout->addWidget(view);
    connect(btnSelectFile, &QPushButton::clicked, this, &TfrmBackupTask::btnSelectFileClick);
    return page;
}

void TfrmBackupTask::selectPage(shell::BackupPage page) {
    // Only the backup and restore pages are chosen here; any page other than Backup opens the
    // restore page.
    m_pages->setCurrentIndex(page == shell::BackupPage::Backup ? 0 : 1);
}

void TfrmBackupTask::pathEdited(QLineEdit* edit, QPushButton* ok, QLabel* picture,
                                QProgressBar* animation) {
    // OK is usable only with a non-empty path; the busy bar appears on any edit, even one that
    // empties the field.
    ok->setEnabled(!edit->text().isEmpty());
    ok->setDefault(true);
    picture->hide();
    animation->show();
}

void TfrmBackupTask::btnBackupFromClick() {
    // Refreshed first so the suggested name is built from the current work date, e.g.
    // "<name>.bck".
    m_session.resetWorkDate();
    const QString name =
        BackupTask::defaultArchiveName(m_session.WorkDateText) + QStringLiteral(".bck");
    const QString chosen =
        QFileDialog::getSaveFileName(this, QStringLiteral("存儲備份檔至"), name, kFilter);
    // A cancelled dialog keeps the path already typed.
    if (!chosen.isEmpty())
        m_edtBackupTo->setText(chosen);
    m_edtBackupTo->setCursorPosition(0); // the path from its start
    m_edtBackupTo->setFocus();
}

void TfrmBackupTask::btnRestoreFromClick() {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("開啟備份檔"),
                                                        QStringLiteral("Backup.bck"), kFilter);
    if (!chosen.isEmpty())
        m_edtRestoreFrom->setText(chosen);
    m_edtRestoreFrom->setFocus();
}

void TfrmBackupTask::running(bool on, QPushButton* ok, QPushButton* cancel,
                             QProgressBar* animation) {
    // On: Cancel usable, OK not, bar shown; off: the reverse, and the shared progress bar and
    // label are reset (invariant 1).
    cancel->setEnabled(on);
    ok->setEnabled(!on);
    animation->setVisible(on);
    if (on)
        return;
    m_pgbBackupProcess->setValue(0);
    m_lblBackupFilename->clear();
}

void TfrmBackupTask::btnOKBackupClick() {
    running(true, m_btnOkBackup, m_btnCancelBackup, m_aniBackup);
    // Runs to the end inside this click; only the path is trimmed, the title is stored as typed.
    // The window closes afterwards whatever backup returns.
    m_task->backup(m_edtBackupTo->text().trimmed(), m_edtBackupTitle->text());
    running(false, m_btnOkBackup, m_btnCancelBackup, m_aniBackup);
    accept();
}

void TfrmBackupTask::btnOKRestoreClick() {
    running(true, m_btnOkRestore, m_btnCancelRestore, m_aniRestore);
    // Only a successful restore sets the outcome that done() turns into the end of the
    // application.
    if (m_task->restore(m_edtRestoreFrom->text().trimmed()))
        m_outcome = QStringLiteral("成功");
    running(false, m_btnOkRestore, m_btnCancelRestore, m_aniRestore);
    accept();
}

void TfrmBackupTask::btnCancelClick(QPushButton* cancel, QPushButton* ok, QProgressBar* animation) {
    // When the task refuses to cancel, the buttons and bar stay as they are.
    if (!m_task->cancel())
        return;
    animation->hide();
    cancel->setEnabled(false);
    ok->setEnabled(true);
    m_pgbBackupProcess->setValue(0);
    m_lblBackupFilename->setText(m_task->status());
}

void TfrmBackupTask::btnSelectFileClick() {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("開啟備份檔"),
                                                        QStringLiteral("Backup.bck"), kFilter);
    if (chosen.isEmpty())
        return;
    // Cleared before reading, so an archive that cannot be read leaves an empty list.
    m_lsvBackupInfo->setLines({});
    QStringList lines;
    QString title;
    m_archive->ReadArchiveInfo(chosen, &lines, title);
    m_edTitleInfo->setText(title);
    // An empty title is taken as a failed read: the summary and rows stay empty. Otherwise, e.g. 3
    // files of 2048 bytes in all shows "共計3檔案，2 KB".
    if (title.isEmpty())
        return;
    m_lblBackupFilename->setText(QStringLiteral("共計%1檔案，%2 KB")
                                     .arg(m_archive->FileCount())
                                     .arg(qRound64(double(m_archive->TotalSize()) / 1024.0)));
    m_lsvBackupInfo->setLines(lines);
}

void TfrmBackupTask::done(int result) {
    // Covers 結束, Escape and the close box alike, since each ends in done().
    if (m_archive->IsBusy())
        return; // the running operation closes the window itself
    QDialog::done(result);
    // Posted with no delay, so the exit runs from the event loop after the window has finished
    // closing.
    if (m_outcome == QStringLiteral("成功")) // (3)
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

} // namespace admin
