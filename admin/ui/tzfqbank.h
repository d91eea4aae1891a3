#pragma once
// tzfqbank.h: the bank account picker TzfQBank ("銀行帳號查詢"), modal: 銀行帳號, 戶名 and
// 銀行名稱 narrow the accounts of `NBank` (the account by its beginning, the names anywhere
// in them); 查詢 lists them (IDNO, 戶名, 銀行名稱); a double-click, or Enter on the grid, picks
// the row and closes the picker with OK (elsewhere Enter moves to the next control); 離開 closes it
// without a pick. A failed query shows "讀取銀行資料發生錯誤" followed by the error's text.
//     if (auto idno = TzfQBank::pick(store, prompter, this)) edNGBill->setText(*idno);
// Statement: admin/paramstore.h.

#include <optional>

#include <QDialog>

class QLineEdit;
class QTableView;

namespace shell {
class Prompter;
class TjzKeyMove;
} // namespace shell

namespace admin {
class ParamStore;
}

namespace admin::ui {

class TextRowsModel;

class TzfQBank : public QDialog {
    Q_OBJECT
public:
    TzfQBank(const ParamStore& store, shell::Prompter& prompter, QWidget* parent = nullptr);

    static std::optional<QString> pick(const ParamStore& store, shell::Prompter& prompter,
                                       QWidget* parent = nullptr);

    void search();
    void pickRow(int row);
    std::optional<QString> picked() const { return m_picked; }

    QLineEdit* accountEdit() const { return m_idno; }
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ParamStore& m_store;
    shell::Prompter& m_prompter;
    QLineEdit* m_idno = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_bank = nullptr;
    QTableView* m_grid = nullptr;
    TextRowsModel* m_model = nullptr;
    QStringList m_shown; // IDNO of each row
    std::optional<QString> m_picked;
    shell::TjzKeyMove* m_keys = nullptr;
};

} // namespace admin::ui
