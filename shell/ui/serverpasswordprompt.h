#pragma once
// serverpasswordprompt.h: the password of a company's database server, asked in a dialog when
// neither ~/.pgpass nor PGPASSWORD gives it (db/serveraddress.h). The main program and the
// maintenance programs install it before they open a company; a cancelled dialog opens
// nothing and the caller shows the server's refusal.

namespace shell {

void askServerPasswordsInADialog();

} // namespace shell
