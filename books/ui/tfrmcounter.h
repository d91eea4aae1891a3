#pragma once
// tfrmcounter.h: the offset balances window TfrmCounter ("對沖科目餘額表", entry 14, docked):
// 會計科目 (edNum1) and 子目 (edNum2, empty for every sub-account), 截止日期 (a date box with
// calendar, WorkDate when shown), 含已沖完項目 (cbSettled), the decimals box, and the tool
// buttons 確定 (run), 取消 (WorkDate := today, the inputs emptied), 操作說明 and 離開.
// Running reads the offset balances (books/offsetbalances.h), asks for the paper (no
// spreadsheet) and previews them; an unknown account gives "會計科目不存在" with the focus on
// 會計科目, an account without open items "沒有相關資料可供列印".

#include <memory>

#include "books/ui/bookwindow.h"

class QCheckBox;
class QLineEdit;

namespace db {
class Database;
}

namespace books::ui {

class CalendarEdit;

class TfrmCounter : public BookWindow {
    Q_OBJECT
public:
    TfrmCounter(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                QWidget* parent = nullptr);
    ~TfrmCounter() override;

    void run() override;
    void cancel() override;

    QLineEdit* edNum1() const { return m_num1; }
    QLineEdit* edNum2() const { return m_num2; }
    QLineEdit* dateEdit() const;
    QLineEdit* edit1() const { return m_decimals; }

protected:
    void firstShown() override;

private:
    db::Database& m_company;
    QLineEdit* m_num1 = nullptr;
    QLineEdit* m_num2 = nullptr;
    CalendarEdit* m_date = nullptr;
    QCheckBox* m_settled = nullptr;
    QLineEdit* m_decimals = nullptr;
};

} // namespace books::ui
