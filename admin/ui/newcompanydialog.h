#pragma once
// newcompanydialog.h: the window "新增公司" of a company of one's own: 公司代號, 公司名稱,
// 年度開始月份 (01 to 12), 會計年度 (1912 to 2199, this year at first), 存放位置 (a folder,
// a postgresql:// address, or empty for DB\<代號> of the installation) and 會計科目來源 (the
// template's chart or a registered company's; offered only when there are companies).
// 確定 hands the values to `add`; a refusal is shown through the prompter and the window
// stays with the values typed; success closes it (accepted). Used by 公司資料設定 and the
// first-run window.

#include <functional>

#include <QDialog>
#include <QStringList>

#include "core/result.h"
#include "db/newcompany.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace shell {
class Prompter;
}

namespace admin::ui {

class NewCompanyDialog : public QDialog {
    Q_OBJECT
public:
    using AddStep = std::function<core::Result<QString>(const db::NewCompany&)>;
    // `chartSources`: the IDs of the registered companies whose chart may be taken.
    NewCompanyDialog(AddStep add, shell::Prompter& prompter, const QStringList& chartSources,
                     QDate today, QWidget* parent = nullptr);

    db::NewCompany draft() const;
    void confirm(); // 確定 (also driven by tests)
    const QString& storedDirectory() const { return m_stored; }

    QLineEdit* idEdit() const { return m_id; }
    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* monthBox() const { return m_month; }
    QSpinBox* yearBox() const { return m_year; }
    QLineEdit* directoryEdit() const { return m_directory; }
    QComboBox* chartBox() const { return m_chart; }

private:
    AddStep m_add;
    shell::Prompter& m_prompter;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_month = nullptr;
    QSpinBox* m_year = nullptr;
    QLineEdit* m_directory = nullptr;
    QComboBox* m_chart = nullptr;
    QString m_stored;
};

} // namespace admin::ui
