#pragma once
// exitquestion.h: the question the maintenance windows of this subsystem (company settings,
// users) ask when they are left with unsaved changes.

namespace shell {
class Prompter;
}

namespace admin {

// Asks "您尚未做儲存的動作，是否要儲存？" (title "儲存確認", Yes/No); true for Yes.
bool AskSaveOnExit(shell::Prompter& prompter);

} // namespace admin
