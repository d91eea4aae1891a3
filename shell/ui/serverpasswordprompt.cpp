// serverpasswordprompt.cpp: the server password dialog (serverpasswordprompt.h).

#include "shell/ui/serverpasswordprompt.h"

#include <optional>

#include <QInputDialog>
#include <QLineEdit>

#include "db/serveraddress.h"

namespace shell {

void askServerPasswordsInADialog() {
    // Returns nullopt only when the dialog is cancelled; an accepted empty field is returned as an
    // empty password. The dialog has no parent window and shows the server's text as its label.
    db::setServerPasswordSource([](const db::ServerAddress& server) -> std::optional<QString> {
        bool ok = false;
        const QString password = QInputDialog::getText(nullptr, QStringLiteral("資料庫伺服器"),
                                                       server.text(), QLineEdit::Password, {}, &ok);
        if (!ok)
            return std::nullopt;
        return password;
    });
}

} // namespace shell
