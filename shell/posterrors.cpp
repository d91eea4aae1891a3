// posterrors.cpp: the shared handling of failed writes and the delete question.
// Invariant: only 9729 and 9732 speak; other engine failures end the operation silently,
// as the engine has nothing the user can correct in the record.
// Codes: core/error.h.

#include "shell/posterrors.h"

#include "shell/commonroutines.h"
#include "shell/prompter.h"

namespace shell {

QString duplicateRecordMessage() {
    return QStringLiteral("資料重覆，請檢查後重新輸入");
}
QString requiredFieldMessage() {
    return QStringLiteral("欄位不允許空值，請檢查後重新輸入");
}
QString deleteConfirmation() {
    return QStringLiteral("確定刪除此筆記錄?");
}

QString busyMessage() {
    return QStringLiteral("其他使用者正在處理此公司的資料，本次作業未變更任何資料，請稍後再執行");
}

bool isBusy(const core::Error& error) {
    return error.code == core::ErrorCode::Busy || error.code == core::ErrorCode::Conflict;
}

bool isEngineError(const core::Error& error) {
    switch (error.code) {
    case core::ErrorCode::KeyViolation:
    case core::ErrorCode::RequiredMissing:
    case core::ErrorCode::Sql:
    case core::ErrorCode::Busy:
        return true;
    default:
        return false;
    }
}

PostErrorAction HandlePostError(Prompter& prompter, const core::Error& error) {
    switch (error.code) {
    case core::ErrorCode::KeyViolation:
        prompter.warning(duplicateRecordMessage());
        return PostErrorAction::CancelChanges;
    case core::ErrorCode::RequiredMissing:
        prompter.warning(requiredFieldMessage());
        return PostErrorAction::CancelChanges;
    default:
        if (!isEngineError(error))
            prompter.error(error.detail);
        return PostErrorAction::KeepEditing;
    }
}

bool ConfirmDelete(Prompter& prompter) {
    return ConfirmYes(prompter, deleteConfirmation());
}

} // namespace shell
