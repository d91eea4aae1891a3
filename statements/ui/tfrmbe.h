#pragma once
// tfrmbe.h: the balance sheet window TfrmBE ("資產負債表", entry 19, docked): the single
// balance sheet (報告式, general-ledger or sub-account level) and the comparative balance
// sheet ("比較資產負債表", "跨年度實際額相比" against a second month), the decimals, the
// accountant's name with its picker, the signature panel "簽名欄設定" (report "Blce") and the
// tool buttons 確定, 取消, 操作說明 (help topic 21) and 離開.
//
// 確定 runs statements/balancesheetrun.h. The single statement asks for the paper with the
// spreadsheet choice first and then previews at page width or saves the workbook in the
// documents folder; the comparative one builds first, then asks for the paper (no
// spreadsheet) and previews at 100 %.
// Option rules: "單一資產負債表" and "帳戶式" clear and disable the comparison options and
// month, select "實際" and enable the format; "比較資產負債表" clears "實際" and the format and
// enables the comparison options; "跨年度實際額相比" enables and focuses the comparison month
// and selects "報告式".

#include <functional>
#include <memory>

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace db {
class Database;
}

namespace report {
struct Document;
class SignaturePanel;
class SignatureSettings;
class SignatureStore;
enum class ZoomMode;
} // namespace report

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace accounts {
class LookupStore;
}

namespace statements::ui {

class TfrmBE : public QWidget {
    Q_OBJECT
public:
    using PaperChooser = std::function<QString(bool withSpreadsheet, QWidget* parent)>;
    using Previewer =
        std::function<void(const report::Document&, report::ZoomMode, QWidget* parent)>;

    TfrmBE(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
           QWidget* parent = nullptr);
    ~TfrmBE() override;

    // Tests replace the modal dialogs.
    void setPaperChooser(PaperChooser chooser) { m_choosePaper = std::move(chooser); }
    void setPreviewer(Previewer previewer) { m_preview = std::move(previewer); }

    void run();    // 確定
    void cancel(); // 取消
    void pickUser();

    QLineEdit* edDayS() const { return m_dayS; }
    QLineEdit* edCompareDay() const { return m_compareDay; }
    QLineEdit* edDec() const { return m_dec; }
    QLineEdit* edUser() const { return m_user; }
    QButtonGroup* edReportName() const { return m_reportName; }
    QButtonGroup* edReportType() const { return m_reportType; }
    QButtonGroup* edReportDetail() const { return m_reportDetail; }
    QButtonGroup* edReportTrue() const { return m_reportTrue; }
    QButtonGroup* edCompare() const { return m_compare; }
    // Where the last spreadsheet went (empty before one was saved).
    const QString& lastSpreadsheet() const { return m_lastSpreadsheet; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The rules of choosing the comparative kind (true) or the single kind or "帳戶式".
    void applyKindRules(bool comparative);

    db::Database& m_company;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::unique_ptr<accounts::LookupStore> m_lookups;
    std::unique_ptr<report::SignatureStore> m_signatureStore;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    report::SignaturePanel* m_signature = nullptr;
    QLineEdit* m_dayS = nullptr;
    QLineEdit* m_compareDay = nullptr;
    QLineEdit* m_dec = nullptr;
    QLineEdit* m_user = nullptr;
    QButtonGroup* m_reportName = nullptr;
    QButtonGroup* m_reportType = nullptr;
    QButtonGroup* m_reportDetail = nullptr;
    QButtonGroup* m_reportTrue = nullptr;
    QButtonGroup* m_compare = nullptr;
    QGroupBox* m_reportTrueBox = nullptr;
    QGroupBox* m_compareBox = nullptr;
    QGroupBox* m_typeBox = nullptr;
    PaperChooser m_choosePaper;
    Previewer m_preview;
    QString m_lastSpreadsheet;
    bool m_shownOnce = false;
};

} // namespace statements::ui
