#pragma once
// tfrmfirstrun.h: the first-run window TfrmFirstRun ("Ledgora 第一次使用"), shown before
// company selection when there is no usable installation (db/installationcheck.h). It says
// what is missing and offers five ways in (admin/firstrun.h), each on a button with an Alt
// digit:
//   1. 建立示範公司 (範本公司)       the demo installation in the default folder
//   2. 建立自己的公司               the 新增公司 window (admin/ui/newcompanydialog.h)
//   3. 開啟既有的安裝資料夾         a folder chooser; its aliases are registered
//   4. 連線到資料庫伺服器上的公司   address, 公司代號, 公司名稱; the password is asked by
//                                   the server password window
//   5. 從 Paradox 表格轉入公司       the window 資料轉入 (import/ui/tzfparadoximport.h)
// and 離開. A step that succeeds closes the window (accepted) and company selection follows;
// a refusal is shown through the prompter and the window stays.

#include <QDialog>
#include <QList>
#include <QString>

#include "core/result.h"

class QLabel;
class QPushButton;

namespace shell {
class Prompter;
}

namespace admin::ui {

class TfrmFirstRun : public QDialog {
    Q_OBJECT
public:
    // `reason`: what the installation check found missing; `installDir`: where an
    // installation is laid down when one is needed.
    TfrmFirstRun(const QString& reason, const QString& installDir, shell::Prompter& prompter,
                 QWidget* parent = nullptr);

    // The four ways (also driven by tests; the folder chooser of 3 is the caller's).
    void createDemo();
    void createOwnCompany();
    void openInstallation(const QString& dir);
    void connectServerCompany();
    void importParadoxCompany();

    QPushButton* button(int way) const; // 1..5; 6 is 離開

private:
    bool done(const core::Status& step, const QString& success);

    QString m_installDir;
    shell::Prompter& m_prompter;
    QList<QPushButton*> m_buttons;
};

} // namespace admin::ui
