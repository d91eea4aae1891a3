#pragma once
// cliprompter.h: the prompter of ledgora-cli. Messages go to standard error, one per line;
// questions are answered by the --yes/--no choice or, without one, by the safe choice:
// No, or Cancel where it is offered.

#include <cstdio>
#include <optional>

#include "shell/prompter.h"

namespace shell {

class CliPrompter : public Prompter {
public:
    explicit CliPrompter(std::optional<Answer> fixedAnswer = std::nullopt, FILE* out = stderr)
        : m_fixed(fixedAnswer), m_out(out) {}

    void show(MessageKind kind, const QString& text, const QString& caption) override;
    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer,
               const QString& caption) override;

    // Count of messages shown (warnings and errors make a command exit 1).
    int refusals() const { return m_refusals; }

private:
    std::optional<Answer> m_fixed;
    FILE* m_out;
    int m_refusals = 0;
};

} // namespace shell
