// exitquestion.cpp: the save question of the maintenance windows (see exitquestion.h).

#include "admin/exitquestion.h"

#include "shell/prompter.h"

namespace admin {

bool AskSaveOnExit(shell::Prompter& prompter) {
    return prompter.askYesNo(QStringLiteral("您尚未做儲存的動作，是否要儲存？"), shell::Answer::Yes,
                             QStringLiteral("儲存確認")) == shell::Answer::Yes;
}

} // namespace admin
