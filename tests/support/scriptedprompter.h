#pragma once
// scriptedprompter.h: the prompter of tests. A test lists what the system is expected to
// say and how each question is answered; anything else fails the test.
//   prompter.expectMessage("借貸不平");                // next message must be this text
//   prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
// With allowAnyMessages() plain messages are only recorded (questions still need a script).
// Expectations left over when the prompter is destroyed fail the test too.

#include <deque>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "shell/prompter.h"

namespace testing_support {

struct ShownMessage {
    shell::MessageKind kind;
    QString text;
};

class ScriptedPrompter : public shell::Prompter {
public:
    ~ScriptedPrompter() override;

    void expectMessage(const QString& text);
    void expectQuestion(const QString& text, shell::Answer answer);
    void allowAnyMessages(bool allow = true) { m_lenient = allow; }

    void show(shell::MessageKind kind, const QString& text, const QString& caption) override;
    shell::Answer ask(const QString& text, shell::Buttons buttons, shell::Answer defaultAnswer,
                      const QString& caption) override;

    const std::vector<ShownMessage>& messages() const { return m_messages; }
    const std::vector<QString>& questions() const { return m_questions; }
    // The default answer (the one Enter gives) of the last question asked with that text.
    std::optional<shell::Answer> defaultAnswerOf(const QString& text) const;
    // Texts of every message and question, in order (for assertions).
    QStringList transcript() const { return m_transcript; }
    bool saw(const QString& text) const { return m_transcript.contains(text); }
    void clear();

private:
    struct Step {
        bool question;
        QString text;
        shell::Answer answer;
    };
    std::deque<Step> m_script;
    std::vector<ShownMessage> m_messages;
    std::vector<QString> m_questions;
    std::vector<shell::Answer> m_defaults; // beside m_questions
    QStringList m_transcript;
    bool m_lenient = false;
};

} // namespace testing_support
