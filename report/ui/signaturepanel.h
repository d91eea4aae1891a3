#pragma once
// signaturepanel.h: the panel "簽名欄設定" of the print windows: five caption edits
// (edText1..edText5), the report's name edits (edName1..edNameN) and "儲存". It loads the
// report's block when created and saves it on "儲存"; the rules and messages are
// report/signaturesettings.h. Print windows read block() when the preview opens: the
// reports print the texts in the edits, saved or not.

#include <QGroupBox>
#include <QList>

#include "report/signaturesettings.h"

class QLineEdit;
class QPushButton;

namespace report {

class SignaturePanel : public QGroupBox {
    Q_OBJECT
public:
    SignaturePanel(SignatureSettings& settings, QWidget* parent = nullptr);

    SignatureBlock block() const;
    void setBlock(const SignatureBlock& block);
    void reload();
    void save();

private:
    SignatureSettings& m_settings;
    QList<QLineEdit*> m_captions;
    QList<QLineEdit*> m_names;
    QPushButton* m_save = nullptr;
};

} // namespace report
