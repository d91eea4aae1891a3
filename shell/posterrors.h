#pragma once
// posterrors.h: what happens when writing a record fails, the same for every shared table:
// the engine's first error code decides.
//   9729 key violation      -> warning "資料重覆，請檢查後重新輸入"; the record's changes are
//                              cancelled (CancelChanges)
//   9732 required field     -> warning "欄位不允許空值，請檢查後重新輸入"; CancelChanges
//   any other engine error  -> nothing shown; the record stays in edit (KeepEditing)
//   not an engine error     -> the error's own text as an error message; KeepEditing
// Callers hold the record being written and act on the returned action; the error itself
// is theirs to return so that the operation ends.
// Engine codes: core/error.h and db/sqlerror.h.

#include <QString>

#include "core/error.h"

namespace shell {

class Prompter;

enum class PostErrorAction {
    CancelChanges, // drop the record's pending changes (a new record disappears)
    KeepEditing,   // leave the record as it is on screen
};

QString duplicateRecordMessage(); // "資料重覆，請檢查後重新輸入"
QString requiredFieldMessage();   // "欄位不允許空值，請檢查後重新輸入"
QString deleteConfirmation();     // "確定刪除此筆記錄?"
// A run over the books that met another workstation's work and changed nothing: its lock
// not obtained within the busy timeout, a deadlock or serialization failure that outlasted
// its retries, or the same run finished first by another workstation.
QString busyMessage(); // "其他使用者正在處理此公司的資料，本次作業未變更任何資料，請稍後再執行"
// ErrorCode::Busy or ErrorCode::Conflict: another workstation's work was in the way.
bool isBusy(const core::Error& error);

// True for the codes that come from the database engine.
bool isEngineError(const core::Error& error);

PostErrorAction HandlePostError(Prompter& prompter, const core::Error& error);

// Asks deleteConfirmation() with Yes, No and Cancel; true only for Yes.
bool ConfirmDelete(Prompter& prompter);

} // namespace shell
