// tfrmfirstrun.cpp: the first-run window over admin/firstrun.h.

#include "admin/ui/tfrmfirstrun.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/firstrun.h"
#include "admin/ui/newcompanydialog.h"
#include "db/engineconfig.h"
#include "db/templatecompany.h"
#include "import/ui/tzfparadoximport.h"
#include "shell/appinfo.h"
#include "shell/prompter.h"
#include "shell/ui/dialogbuttons.h"

namespace admin::ui {

namespace {

// The small window of way 4: 伺服器位址, 公司代號, 公司名稱.
class ServerCompanyDialog : public QDialog {
public:
    // Dialog for way 4. Its fields are public so connectServerCompany can read them after exec.
    // 公司代號 is limited to 8 characters and 公司名稱 to 36, and the connect button accepts the dialog.
    explicit ServerCompanyDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("連線到資料庫伺服器上的公司"));
        address = new QLineEdit(this);
        address->setPlaceholderText(QStringLiteral("postgresql://主機/資料庫"));
        id = new QLineEdit(this);
        id->setMaxLength(8);
        name = new QLineEdit(this);
        name->setMaxLength(36);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("伺服器位址"), address);
        form->addRow(QStringLiteral("公司代號"), id);
        form->addRow(QStringLiteral("公司名稱"), name);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        QPushButton* ok = shell::addConfirmRow(this, layout, QStringLiteral("連線"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* address = nullptr;
    QLineEdit* id = nullptr;
    QLineEdit* name = nullptr;
};

} // namespace

// Six buttons are created in caption order: indexes 0–4 are ways 1–5 and index 5 is 離開. The "&"
// before each digit gives the Alt shortcut. The reason appears in a disabled label.
TfrmFirstRun::TfrmFirstRun(const QString& reason, const QString& installDir,
                           shell::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_installDir(installDir), m_prompter(prompter) {
    setWindowTitle(shell::productName() + QStringLiteral(" 第一次使用"));
    auto* intro = new QLabel(
        QStringLiteral("這台電腦上還沒有可以使用的帳務資料。\n請選擇開始的方式："), this);
    auto* detail = new QLabel(reason, this);
    detail->setWordWrap(true);
    detail->setEnabled(false);
    const QString captions[] = {
        QStringLiteral("&1. 建立示範公司 (範本公司)"),
        QStringLiteral("&2. 建立自己的公司"),
        QStringLiteral("&3. 開啟既有的安裝資料夾"),
        QStringLiteral("&4. 連線到資料庫伺服器上的公司"),
        QStringLiteral("&5. 從 Paradox 表格轉入公司"),
        QStringLiteral("離開"),
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(detail);
    for (const QString& caption : captions) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumHeight(36);
        layout->addWidget(b);
        m_buttons << b;
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &TfrmFirstRun::createDemo);
    connect(m_buttons[1], &QPushButton::clicked, this, &TfrmFirstRun::createOwnCompany);
    // If the folder chooser is cancelled it returns an empty string, and nothing happens.
    connect(m_buttons[2], &QPushButton::clicked, this, [this] {
        const QString dir =
            QFileDialog::getExistingDirectory(this, QStringLiteral("開啟既有的安裝資料夾"));
        if (!dir.isEmpty())
            openInstallation(dir);
    });
    connect(m_buttons[3], &QPushButton::clicked, this, &TfrmFirstRun::connectServerCompany);
    connect(m_buttons[4], &QPushButton::clicked, this, &TfrmFirstRun::importParadoxCompany);
    connect(m_buttons[5], &QPushButton::clicked, this, &QDialog::reject);
    m_buttons[0]->setFocus();
}

// The way number is 1-based: 6 gives 離開, and anything outside 1..6 gives nullptr.
QPushButton* TfrmFirstRun::button(int way) const {
    return way >= 1 && way <= m_buttons.size() ? m_buttons[way - 1] : nullptr;
}

// Every way finishes here. A failed step shows its error and keeps the window open, while success
// shows the message and accepts the window. The return value says whether the window was accepted.
bool TfrmFirstRun::done(const core::Status& step, const QString& success) {
    if (!step) {
        m_prompter.error(step.error().detail);
        return false;
    }
    m_prompter.information(success);
    accept();
    return true;
}

// The message shows the install folder with native separators.
void TfrmFirstRun::createDemo() {
    done(admin::createDemoInstallation(m_installDir),
         QStringLiteral("示範公司已建立於 %1").arg(QDir::toNativeSeparators(m_installDir)));
}

// The dialog's callback creates the company itself, so by the time the dialog is accepted the step
// is complete and done() gets a default Status. The empty ID list gives the dialog no existing IDs
// to check against.
void TfrmFirstRun::createOwnCompany() {
    const QString dir = m_installDir;
    NewCompanyDialog dialog(
        [dir](const db::NewCompany& c) { return admin::createOwnCompany(c, dir); }, m_prompter, {},
        QDate::currentDate(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    done({},
         QStringLiteral("公司 %1 已建立於 %2")
             .arg(dialog.draft().id.trimmed(), QDir::toNativeSeparators(dialog.storedDirectory())));
}

void TfrmFirstRun::openInstallation(const QString& dir) {
    done(admin::openInstallation(dir),
         QStringLiteral("已開啟安裝資料夾 %1").arg(QDir::toNativeSeparators(dir)));
}

// A refused connection shows its error and reopens the same dialog with the entered values kept.
// Cancelling ends the loop and leaves this window open. On success the result holds the text shown
// after the ID.
void TfrmFirstRun::connectServerCompany() {
    ServerCompanyDialog dialog(this);
    while (dialog.exec() == QDialog::Accepted) {
        const auto stored = admin::connectServerCompany(dialog.id->text(), dialog.name->text(),
                                                        dialog.address->text(), m_installDir);
        if (stored) {
            done({},
                 QStringLiteral("公司 %1 已登錄: %2").arg(dialog.id->text().trimmed(), *stored));
            return;
        }
        m_prompter.error(stored.error().detail);
    }
}

// The import window gets a callback that builds the installation for the install folder and
// today's date. An accepted import closes this window without a success message.
void TfrmFirstRun::importParadoxCompany() {
    const QString dir = m_installDir;
    const QDate today = QDate::currentDate();
    // No company is there yet: the template's system user stamps the record, as for 2.
    paradox::ui::TzfParadoxImport window(
        [dir, today] { return admin::installationFor(dir, today); },
        db::templateSettings().demoUserId, m_prompter, today, this);
    if (window.exec() == QDialog::Accepted)
        accept();
}

} // namespace admin::ui
