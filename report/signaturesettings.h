#pragma once
// signaturesettings.h: what the signature panel "簽名欄設定" of a print window does with the
// store: load the report's block when the window opens, save it on "儲存", and say so.
//   load: the stored row; without one the default captions "核准", "出納", "會計", "登帳",
//         "製單", empty names, and the window's default fourth name (the books use the
//         signed-in user's name); a failure shows "讀取簽名記錄發生錯誤!!" and the error
//         text (the statements show "儲存簽名資料發生錯誤!!" for it) and leaves the panel as
//         it was.
//   save: "儲存成功!!", or "儲存簽名資料發生錯誤!!" and the error text; nothing is saved.
// The error text follows the message after "\r", the system's way of joining them.
// Storage: signaturestore.h; the panel's widgets: ui/signaturepanel.h.

#include <optional>

#include <QString>

#include "report/signaturestore.h"

namespace shell {
class Prompter;
}

namespace report {

struct SignatureOptions {
    QString reportId;
    int nameCount = 4;                     // names edited and saved: 3 for "Note", 4 for the others
    QString defaultFourthName;             // name 4 when no row exists
    bool readFailureIsSaveMessage = false; // the statements' wording of a read failure
};

class SignatureSettings {
public:
    // The store is a light handle on the company database; the settings keep their own copy.
    SignatureSettings(SignatureStore store, shell::Prompter& prompter, SignatureOptions options)
        : m_store(store), m_prompter(prompter), m_options(std::move(options)) {}

    const SignatureOptions& options() const { return m_options; }
    // The block to show; nullopt after a failure (the message has been shown).
    std::optional<SignatureBlock> load();
    bool save(const SignatureBlock& block);

private:
    SignatureStore m_store;
    shell::Prompter& m_prompter;
    SignatureOptions m_options;
};

} // namespace report
