#pragma once
// error.h: the error value every logic and store function returns instead of throwing.
// An Error carries a numeric code and a detail text. Codes below 1000 are ours (see
// ErrorCode); the engine codes 9729 (key violation) and 9732 (required field missing) are
// kept as the system defines them so the shared post-error handling can recognise them.
// Messages that the system itself defines are reported through the prompter, not here.

#include <QString>

namespace core {

enum class ErrorCode : int {
    Failed = 1,    // generic failure; detail says what
    NotFound = 2,  // a row, file, alias or directory that should exist does not
    Invalid = 3,   // input refused by a check
    TooWide = 4,   // text longer than its field, in Big5 bytes
    NotBig5 = 5,   // a character code page 950 cannot hold
    Sql = 6,       // a statement failed; detail holds the engine's text
    Io = 7,        // a file operation failed
    Busy = 8,      // the database stayed locked past the busy timeout
    Cancelled = 9, // the user or the caller cancelled
    Refused = 10,  // the system refused with its own message (already shown)
    Conflict = 11, // a server ended the transaction (deadlock, serialization); retry it
    KeyViolation = 9729,
    RequiredMissing = 9732,
};

struct Error {
    ErrorCode code = ErrorCode::Failed;
    QString detail;

    int number() const { return static_cast<int>(code); }
    // "detail" alone, or "context: detail" when a caller adds context while unwinding.
    Error within(const QString& context) const {
        return {code, context + QStringLiteral(": ") + detail};
    }
};

} // namespace core
