#pragma once
// voucherhints.h: the voucher hints window "傳票作業提示", shown when a voucher is added and
// from the 注意 button. It carries two hints (enter the date first for an earlier voucher;
// no double quotes in the line text) and the box "下次不要再顯示", which is remembered
// between runs in the placement file (shell/ui/tmainform.h, TMainForm::placementFile()).
//
//     VoucherHints::showUnlessHidden(this); // on 新增: nothing when the box was ticked before
//     VoucherHints hints(this); hints.exec(); // the 注意 button: always shown

#include <QDialog>

class QCheckBox;

namespace vouchers {

class VoucherHints : public QDialog {
    Q_OBJECT
public:
    explicit VoucherHints(QWidget* parent = nullptr);

    QCheckBox* dontShowAgainBox() const { return m_dontShow; }

    // Whether "下次不要再顯示" was ticked in an earlier run.
    static bool isHidden();
    static void setHidden(bool hidden);
    // Shows the window modally unless it is hidden; true when it was shown.
    static bool showUnlessHidden(QWidget* parent);

    static QString caption(); // "傳票作業提示"

protected:
    void done(int result) override;

private:
    QCheckBox* m_dontShow;
};

} // namespace vouchers
