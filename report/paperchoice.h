#pragma once
// paperchoice.h: the answers of the paper dialogs (ui/tfrmpapersize.h): "A4", "Letter",
// "Mid" (中一刀) and, from the second dialog, "Excel" (spreadsheet instead of print); an
// empty answer when the dialog closes without a choice. Each report decides the paper size
// and margins that go with an answer.

#include <optional>

#include <QString>

namespace report {

enum class PaperChoice { A4, Letter, Mid, Excel };

QString answerText(PaperChoice choice);
// The choice an answer names; nullopt for the empty answer or any other text.
std::optional<PaperChoice> paperChoiceFrom(const QString& answer);

} // namespace report
