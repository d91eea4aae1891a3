#pragma once
// tzfparam.h: the parameter window TzfParam ("參數設定"), modal (entry 1, opened only when no
// other function window is open). Buttons &E.修改, &P.儲存, &C.取消, &X.離開; page
// "共用參數設定": 曆別 and the default bank accounts of bills with the bank picker
// (tzfqbank.h); page "會計參數設定": numbering scheme and prefix per voucher kind, the default
// cash accounts and the profit accounts with the account picker, 年度開始月份 (never
// editable), 現行曆年, 關帳年, 關帳月, 傳票預設顯示 with its date and calendar, the lock marks
// (已有傳票, 已有現收傳票, 已有現支傳票, 已有相關傳票) and the warnings against changing the
// settings once vouchers exist. Closing while editing asks whether to save.
// The window mirrors admin::ParamEditor (admin/parameditor.h) after every action.

#include <array>
#include <memory>

#include <QDialog>

#include "admin/parameditor.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace accounts {
class AccountStore;
}

namespace admin::ui {

class TzfParam : public QDialog {
    Q_OBJECT
public:
    TzfParam(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
             QWidget* parent = nullptr);
    ~TzfParam() override;

    ParamEditor& editor() { return m_editor; }
    // The buttons (also driven by tests).
    void edit();
    void post();
    void abort();
    QPushButton* button(const QString& caption) const;
    QLineEdit* lineEdit(const QString& objectName) const;
    QComboBox* schemeBox(vouchers::VoucherKind kind) const {
        return m_schemes[static_cast<int>(kind)];
    }
    QTabWidget* pages() const { return m_pages; }

public slots:
    void reject() override;

private:
    struct AccountRow {
        AccountSlot slot;
        QLineEdit* num1 = nullptr;
        QLineEdit* num2 = nullptr;
        QToolButton* pick = nullptr;
        QLabel* lock = nullptr;
    };

    void build();
    QWidget* buildSharePage();
    QWidget* buildParamPage();
    void refresh();
    bool commitAccount(const AccountRow& row);
    bool commitEdits();
    void pickAccount(const AccountRow& row);
    void pickBank(BankSlot slot);
    bool leaveYear(YearField field, QLineEdit* edit);
    bool leaveCloseMonth();
    bool leaveStar();
    void pickCalendarDate();
    void focusFailed();
    // Shows the page of `edit` and focuses it; false.
    bool refocus(QLineEdit* edit);

    ParamEditor m_editor;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::unique_ptr<accounts::AccountStore> m_accounts;
    bool m_refreshing = false;
    QTabWidget* m_pages = nullptr;
    QList<QPushButton*> m_buttons;
    QButtonGroup* m_fdate = nullptr;
    QLineEdit* m_ngBill = nullptr;
    QLineEdit* m_npBill = nullptr;
    QList<QToolButton*> m_bankButtons;
    std::array<QComboBox*, 3> m_schemes{};
    std::array<QLineEdit*, 3> m_prefixes{};
    std::array<QLabel*, 3> m_prefixLabels{};
    std::array<QLabel*, 3> m_voucherMarks{};
    std::array<AccountRow, 4> m_accountRows{};
    QLineEdit* m_startM = nullptr;
    QLineEdit* m_nowY = nullptr;
    QLineEdit* m_closeY = nullptr;
    QLineEdit* m_closeM = nullptr;
    QRadioButton* m_send0 = nullptr;
    QRadioButton* m_send1 = nullptr;
    QLineEdit* m_star = nullptr;
    QToolButton* m_calendar = nullptr;
};

} // namespace admin::ui
