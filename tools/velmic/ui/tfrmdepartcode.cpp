// tfrmdepartcode.cpp: the code windows of cases 2 and 3 (see tfrmdepartcode.h).
// Invariants:
//   (1) Edit1 is emptied each time the window is shown.
//   (2) The progress window is closed when the case returns, also after a failure.

#include "tools/velmic/ui/tfrmdepartcode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/ui/tmprogresswnd.h"

namespace velmic {

// Shared by both code windows; only the object name, caption, notice and prompt differ. The notice
// is drawn two points larger than the default font.
TfrmDepartCode::TfrmDepartCode(const QString& objectName, const QString& caption,
                               const QString& notice, const QString& prompt, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    auto* noticeLabel = new QLabel(notice, this);
    QFont f = noticeLabel->font();
    f.setPointSize(f.pointSize() + 2);
    noticeLabel->setFont(f);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    // Codes longer than 12 characters cannot be typed.
    m_edit->setMaxLength(12);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(prompt, this));
    row->addWidget(m_edit);

    m_save = new QToolButton(this);
    m_save->setObjectName(QStringLiteral("tbSave"));
    m_save->setText(QStringLiteral("存檔"));
    m_save->setToolTip(QStringLiteral("存檔"));
    auto* exit = new QToolButton(this);
    exit->setObjectName(QStringLiteral("tbExit"));
    exit->setText(QStringLiteral("離開"));
    exit->setToolTip(QStringLiteral("離開"));
    m_save->setFocusPolicy(Qt::StrongFocus);
    exit->setFocusPolicy(Qt::StrongFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noticeLabel);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(m_save, &QToolButton::clicked, this, &TfrmDepartCode::tbSaveClick);
    // Enter in Edit1 runs the same save, so the guard in tbSaveClick also covers the keyboard
    // path.
    connect(m_edit, &QLineEdit::returnPressed, this, &TfrmDepartCode::tbSaveClick);
    // tbExit rejects the dialog, so the caller's exec returns QDialog::Rejected.
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
}

// Runs on every showing, so a code typed on an earlier opening never carries over into the next
// case run.
void TfrmDepartCode::showEvent(QShowEvent* event) {
    m_edit->clear();
    m_edit->setFocus();
    QDialog::showEvent(event);
}

// Does nothing once a case completed or while no runner is set; the main window sets the runner
// only for the duration of exec.
void TfrmDepartCode::tbSaveClick() {
    if (m_done || !m_run)
        return;
    shell::TmProgressWnd progress(this);
    progress.setCaption(kProgressCaption);
    const CaseOutcome outcome = m_run(m_edit->text(), [&](int position, int maximum) {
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
    // Closed again after the run, covering a case that failed before reporting a maximum of 0.
    progress.Close();
    // Any outcome other than Done keeps the dialog open and selects the typed code so it can be
    // typed over.
    if (outcome != CaseOutcome::Done) {
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // m_done is never reset, so this window refuses further saves for the rest of the program.
    m_done = true;
    m_save->setEnabled(false);
    accept();
}

Tfrmchgdepname::Tfrmchgdepname(QWidget* parent)
    : TfrmDepartCode(
          QStringLiteral("frmchgdepname"), QStringLiteral("部門更新"),
          QStringLiteral(
              "注意\n\n請將 全公司的部門代號 改為  000 !!\n\n請輸入全公司的舊部門代號!!"),
          QStringLiteral("全公司的舊部門代號為:"), parent) {}

Tfrmchgdepno::Tfrmchgdepno(QWidget* parent)
    : TfrmDepartCode(
          QStringLiteral("frmchgdepno"), QStringLiteral("部門代號更新"),
          QStringLiteral("注意\n\n請將 部門代號由  000 改為其它代號!!\n\n請輸入新的部門代號!!"),
          QStringLiteral("新的部門代號為:"), parent) {}

} // namespace velmic
