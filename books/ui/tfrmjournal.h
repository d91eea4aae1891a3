#pragma once
// tfrmjournal.h: the journal window TfrmJournal ("日記簿", entry 11, docked): start and end
// date (edDay1, edDay2; WorkDate when first shown), the decimals box edDec ("0"), the
// accountant 會計人員 (edUser) with its user picker (bnUser), the paper (edPaper) and the
// margins; the tool buttons 確定 (tbSave: run), 操作說明 (tbhelp, topic 13) and 離開 (tbExit:
// WorkDate back to today, close).
// Invariants:
//   (1) Leaving edDec with anything but 0, 1 or 2 shows "小數位數必須是 0,1,2", rewrites it
//       ("0", or "2" above 2) and keeps the focus there.
//   (2) Enter in a date edit moves the focus on.
//   (3) A run that stops (decimals, a date, a margin, no lines) shows its message and no
//       preview; a run that succeeds shows the preview maximised at page width.
// The journal: books/journal.h. Its layout: books/journallayout.h.

#include <functional>
#include <memory>

#include "books/ui/bookwindow.h"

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
class LookupStore;
}

namespace books {
class JournalStore;
}

namespace books::ui {

class EnterMovesOn;
class MarginBoxes;
class PaperBox;

class TfrmJournal : public BookWindow {
    Q_OBJECT
public:
    TfrmJournal(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                QWidget* parent = nullptr);
    ~TfrmJournal() override;

    static QString caption(); // "日記簿"

    void run() override; // tbSave
    void pickUser();

    QLineEdit* edDay1() const { return m_day1; }
    QLineEdit* edDay2() const { return m_day2; }
    QLineEdit* edDec() const { return m_dec; }
    QLineEdit* edUser() const { return m_user; }
    PaperBox* edPaper() const { return m_paper; }
    MarginBoxes* margins() const { return m_margins; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void firstShown() override;

private:
    std::unique_ptr<JournalStore> m_store;
    std::unique_ptr<accounts::LookupStore> m_lookups;

    QLineEdit* m_day1 = nullptr;
    QLineEdit* m_day2 = nullptr;
    QLineEdit* m_dec = nullptr;
    QLineEdit* m_user = nullptr;
    PaperBox* m_paper = nullptr;
    MarginBoxes* m_margins = nullptr;
    EnterMovesOn* m_enter = nullptr;
};

} // namespace books::ui
