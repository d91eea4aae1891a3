// signaturesettings.cpp: loading and saving a report's signature block with the system's
// messages (contract in signaturesettings.h).

#include "report/signaturesettings.h"

#include "shell/prompter.h"

namespace report {
namespace {

const QString kReadFailed = QStringLiteral("讀取簽名記錄發生錯誤!!");
const QString kSaveFailed = QStringLiteral("儲存簽名資料發生錯誤!!");
const QString kSaved = QStringLiteral("儲存成功!!");

QString withDetail(const QString& message, const core::Error& e) {
    return message + QStringLiteral("\r") + e.detail;
}

} // namespace

std::optional<SignatureBlock> SignatureSettings::load() {
    core::Result<std::optional<SignatureBlock>> row = m_store.read(m_options.reportId);
    if (!row) {
        // Statements set readFailureIsSaveMessage and so show the save wording for a read failure;
        // returning nullopt tells the caller to leave the panel as it was.
        m_prompter.error(withDetail(m_options.readFailureIsSaveMessage ? kSaveFailed : kReadFailed,
                                    row.error()));
        return std::nullopt;
    }
    if (row->has_value())
        return **row;
    // No stored row: the default captions with empty names, and name 4 is prefilled only when at
    // least four names are edited.
    SignatureBlock b = SignatureBlock::defaults();
    if (m_options.nameCount >= 4)
        b.names[3] = m_options.defaultFourthName;
    return b;
}

bool SignatureSettings::save(const SignatureBlock& block) {
    // The store writes inside one transaction, so on failure nothing is saved and only the error
    // is shown; a success is announced before true is returned.
    if (core::Status saved = m_store.save(m_options.reportId, block, m_options.nameCount); !saved) {
        m_prompter.error(withDetail(kSaveFailed, saved.error()));
        return false;
    }
    m_prompter.information(kSaved);
    return true;
}

} // namespace report
