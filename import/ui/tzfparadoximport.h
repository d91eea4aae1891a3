#pragma once
// tzfparadoximport.h: the window 資料轉入 (TzfParadoxImport): a company kept as Paradox tables
// brought in as a new company (import/importrun.h). Reached from the first-run window and from
// the 系統維護 sheet of the side bar.
// Controls (keyboard: Alt+letter on each label and button): 來源資料夾 with 瀏覽, 公司代號,
// 公司名稱, 資料位置 (empty: DB\<代號> of the installation), 依傳票重新產生分類帳及科目餘額,
// the progress bar with the table being read, the listing, and the buttons 檢查 (lists every
// problem, makes nothing), 開始轉入 and 離開.
// States: Idle -check()/start()-> Running (every control disabled) -> Idle; a successful
// import shows its message and closes the window accepted (importedId() names the company).
// A refusal is shown through the prompter and listed; the window stays.

#include <functional>

#include <QDate>
#include <QDialog>

#include "core/result.h"
#include "db/engineconfig.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace shell {
class Prompter;
}

namespace paradox::ui {

class TzfParadoxImport : public QDialog {
    Q_OBJECT
public:
    using Installation = std::function<core::Result<db::EngineConfig>()>;

    // `installation` gives the installation that receives the company (asked for only once
    // the source passed its checks); `createdBy` stamps the registry record.
    TzfParadoxImport(Installation installation, QString createdBy, shell::Prompter& prompter,
                     QDate today, QWidget* parent = nullptr);

    QLineEdit* sourceEdit() const { return m_source; }
    QLineEdit* idEdit() const { return m_id; }
    QLineEdit* nameEdit() const { return m_name; }
    QString listing() const;
    QString importedId() const { return m_importedId; }

    void check();
    void start();

private:
    void run(bool checkOnly);
    void setRunning(bool running);

    Installation m_installation;
    QString m_createdBy;
    shell::Prompter& m_prompter;
    QDate m_today;
    QString m_importedId;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_target = nullptr;
    QCheckBox* m_rebuild = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_listing = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_exit = nullptr;
};

} // namespace paradox::ui
