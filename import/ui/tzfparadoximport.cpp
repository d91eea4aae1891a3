// tzfparadoximport.cpp: the window 資料轉入.
// Invariant: (1) the window only turns its controls into an import request and the run's
// outcome into its listing and messages; checks, import and comparison are the run's
// (import/importrun.h).

#include "import/ui/tzfparadoximport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "import/importrun.h"
#include "shell/prompter.h"

namespace paradox::ui {

// Builds every widget first, then the layouts, then the connections; the controls are children of
// the dialog, so Qt frees them with it.
TzfParadoxImport::TzfParadoxImport(Installation installation, QString createdBy,
                                   shell::Prompter& prompter, QDate today, QWidget* parent)
    : QDialog(parent), m_installation(std::move(installation)), m_createdBy(std::move(createdBy)),
      m_prompter(prompter), m_today(today) {
    setWindowTitle(QStringLiteral("資料轉入"));
    resize(720, 520);
    m_source = new QLineEdit(this);
    m_browse = new QPushButton(QStringLiteral("瀏覽(&B)…"), this);
    m_id = new QLineEdit(this);
    // The company id field accepts at most 8 characters.
    m_id->setMaxLength(8);
    m_name = new QLineEdit(this);
    m_target = new QLineEdit(this);
    m_target->setPlaceholderText(QStringLiteral("空白: 安裝資料夾的 DB\\公司代號"));
    m_rebuild = new QCheckBox(QStringLiteral("依傳票重新產生分類帳及科目餘額(&R)"), this);
    m_progress = new QProgressBar(this);
    m_status = new QLabel(this);
    m_listing = new QPlainTextEdit(this);
    m_listing->setReadOnly(true);
    m_check = new QPushButton(QStringLiteral("檢查(&C)"), this);
    m_start = new QPushButton(QStringLiteral("開始轉入(&S)"), this);
    m_exit = new QPushButton(QStringLiteral("離開(&X)"), this);

    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_source);
    sourceRow->addWidget(m_browse);
    auto* form = new QFormLayout;
    // Setting the buddy makes the label's &-letter an Alt shortcut that moves focus to the field
    // beside it.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("來源資料夾(&D)", m_source), sourceRow);
    form->addRow(label("公司代號(&I)", m_id), m_id);
    form->addRow(label("公司名稱(&N)", m_name), m_name);
    form->addRow(label("資料位置(&T)", m_target), m_target);
    // An empty label keeps the check box aligned with the fields above it.
    form->addRow(QString(), m_rebuild);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_check);
    buttons->addWidget(m_start);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(m_listing, 1);
    layout->addLayout(buttons);

    // The dialog opens at the current source text; Cancel returns an empty string, so the text
    // already there is kept.
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(
            this, QStringLiteral("請挑選 Paradox 表格所在的資料夾"), m_source->text());
        if (!dir.isEmpty())
            m_source->setText(dir);
    });
    connect(m_check, &QPushButton::clicked, this, &TzfParadoxImport::check);
    connect(m_start, &QPushButton::clicked, this, &TzfParadoxImport::start);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Default button: Enter in any field starts the import rather than the check.
    m_start->setDefault(true);
    m_source->setFocus();
}

QString TzfParadoxImport::listing() const {
    return m_listing->toPlainText();
}

void TzfParadoxImport::check() {
    run(true);
}

void TzfParadoxImport::start() {
    run(false);
}

// Disables every input and button, 離開 included, so nothing can start a second run or close the
// window mid-run. processEvents lets the disabled state be painted before the run blocks the event
// loop.
void TzfParadoxImport::setRunning(bool running) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_source, m_browse, m_id, m_name, m_target,
                                                      m_rebuild, m_check, m_start, m_exit})
        w->setEnabled(!running);
    QCoreApplication::processEvents();
}

// runImport runs synchronously on the GUI thread. The progress callback processes events while
// excluding user input, so the window repaints but ignores clicks and keys until the run returns.
void TzfParadoxImport::run(bool checkOnly) {
    const QString source = m_source->text().trimmed();
    // An empty source is refused before any request is built, and focus goes back to that field.
    if (source.isEmpty()) {
        m_prompter.warning(QStringLiteral("請指定來源資料夾"));
        m_source->setFocus();
        return;
    }
    ImportRequest request{source, m_id->text().trimmed(), m_name->text().trimmed(),
                          m_target->text().trimmed(), m_createdBy};
    ImportProgress progress;
    progress.advanced = [this](const QString& table, int done, int total) {
        m_status->setText(total > 0 ? QStringLiteral("%1  %2 / %3").arg(table).arg(done).arg(total)
                                    : table);
        // When total is 0, max(total, 1) with value 0 shows an empty bar instead of QProgressBar's
        // busy indicator; for example, total 5 and done 2 shows 2 / 5.
        m_progress->setMaximum(std::max(total, 1));
        m_progress->setValue(total > 0 ? done : 0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Cleared before the run, so a run that ends in an error shows no listing from an earlier run.
    m_listing->clear();
    setRunning(true);
    const auto outcome = runImport(m_installation, request, {checkOnly, m_rebuild->isChecked()},
                                   progress, m_prompter, m_today);
    setRunning(false);
    if (!outcome) {
        m_status->setText(QString());
        m_prompter.error(outcome.error().detail);
        return;
    }
    m_listing->setPlainText(outcome->listing.join(QLatin1Char('\n')));
    const int problems = static_cast<int>(outcome->report.problems.size());
    // With problems, the listing stays visible and the window stays open; no company is made.
    if (problems > 0) {
        m_status->setText(QStringLiteral("共 %1 個問題").arg(problems));
        m_prompter.warning(
            QStringLiteral("資料轉入失敗: 共 %1 個問題, 沒有建立公司").arg(problems));
        return;
    }
    if (checkOnly) {
        m_status->setText(QStringLiteral("檢查完成, 沒有問題"));
        m_prompter.information(QStringLiteral("檢查完成, 沒有問題"));
        return;
    }
    m_status->setText(QStringLiteral("完成"));
    m_progress->setValue(m_progress->maximum());
    // importedId is set only after a real import with no problems, before accept() closes the
    // window.
    m_importedId = request.id;
    m_prompter.information(
        QStringLiteral("公司 %1 已轉入 %2").arg(request.id, outcome->report.storedDirectory));
    accept();
}

} // namespace paradox::ui
