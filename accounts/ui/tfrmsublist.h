#pragma once
// tfrmsublist.h: the account list window TfrmSubList ("會計科目表", entry 17, a free-standing
// window): 含明細科目, the accountant's name 會計人員 with its user picker, and the tool
// buttons 確定 (run), 操作說明 (help topic 19) and 離開. Running asks for the paper (without
// spreadsheet export), reads the rows under a progress window titled "資料處理中共" + count +
// "筆...", lays the list out and shows it in the preview, maximised at page width. It only
// reads; an empty chart gives an empty report.
// Rows: accounts/accountlist.h. Layout: accounts/accountlistlayout.h.

#include <functional>
#include <memory>

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace db {
class Database;
}

namespace report {
struct Document;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace accounts {
class AccountStore;
class LookupStore;
} // namespace accounts

namespace accounts::ui {

class TfrmSubList : public QWidget {
    Q_OBJECT
public:
    // The paper dialog's answer; the preview of a laid-out list.
    using PaperChooser = std::function<QString(QWidget* parent)>;
    using Previewer = std::function<void(const report::Document&, QWidget* parent)>;

    TfrmSubList(db::Database& company, const shell::SessionContext& session,
                shell::Prompter& prompter, QWidget* parent = nullptr);
    ~TfrmSubList() override;

    // Tests replace the modal dialogs.
    void setPaperChooser(PaperChooser chooser) { m_choosePaper = std::move(chooser); }
    void setPreviewer(Previewer previewer) { m_preview = std::move(previewer); }

    // 確定.
    void run();
    // The user picker button beside 會計人員.
    void pickUser();

    QCheckBox* CheckBox1() const { return m_withSubAccounts; }
    QLineEdit* edtUser() const { return m_user; }
    // The caption of the progress window for a row count.
    static QString progressCaption(int rows);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<AccountStore> m_store;
    std::unique_ptr<LookupStore> m_lookups;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    QCheckBox* m_withSubAccounts = nullptr;
    QLineEdit* m_user = nullptr;
    PaperChooser m_choosePaper;
    Previewer m_preview;
};

} // namespace accounts::ui
