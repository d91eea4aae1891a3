// paperchoice.cpp: the paper dialogs' answer texts.

#include "report/paperchoice.h"

namespace report {

// Each enumerator has exactly one text, which paperChoiceFrom matches back; the empty return after
// the switch serves only a value outside the four enumerators.
QString answerText(PaperChoice choice) {
    switch (choice) {
    case PaperChoice::A4:
        return QStringLiteral("A4");
    case PaperChoice::Letter:
        return QStringLiteral("Letter");
    case PaperChoice::Mid:
        return QStringLiteral("Mid");
    case PaperChoice::Excel:
        return QStringLiteral("Excel");
    }
    return {};
}

// Compares the answer case-sensitively with each enumerator's text in turn, so "a4", the empty
// answer or any other text gives nullopt.
std::optional<PaperChoice> paperChoiceFrom(const QString& answer) {
    for (PaperChoice c :
         {PaperChoice::A4, PaperChoice::Letter, PaperChoice::Mid, PaperChoice::Excel})
        if (answer == answerText(c))
            return c;
    return std::nullopt;
}

} // namespace report
