// scriptedprompter.cpp: checks each message and question against the test's script.

#include "tests/support/scriptedprompter.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedPrompter::~ScriptedPrompter() {
    // Every step still in the script when the prompter goes adds a failure, so an expected message
    // or question that never came fails the test.
    for (const Step& s : m_script)
        ADD_FAILURE() << "expected " << (s.question ? "question" : "message")
                      << " never came: " << s.text.toStdString();
}

void ScriptedPrompter::expectMessage(const QString& text) {
    m_script.push_back({false, text, {}});
}

void ScriptedPrompter::expectQuestion(const QString& text, shell::Answer answer) {
    m_script.push_back({true, text, answer});
}

// Clearing the script too means pending expectations no longer fail at destruction.
void ScriptedPrompter::clear() {
    m_script.clear();
    m_messages.clear();
    m_questions.clear();
    m_defaults.clear();
    m_transcript.clear();
}

void ScriptedPrompter::show(shell::MessageKind kind, const QString& text, const QString&) {
    // The message is recorded before matching, so messages() and transcript() also list unexpected
    // ones.
    m_messages.push_back({kind, text});
    m_transcript << text;
    // Only the front step is compared; a message matching it consumes it, while a mismatch leaves
    // the script as it was.
    if (!m_script.empty() && !m_script.front().question && m_script.front().text == text) {
        m_script.pop_front();
        return;
    }
    // In lenient mode a message that does not match is accepted silently, but the script is not
    // advanced.
    if (m_lenient)
        return;
    if (m_script.empty())
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    else
        ADD_FAILURE() << "message " << text.toStdString() << " where the script expected "
                      << (m_script.front().question ? "question " : "message ")
                      << m_script.front().text.toStdString();
}

std::optional<shell::Answer> ScriptedPrompter::defaultAnswerOf(const QString& text) const {
    // Searching from the end makes the last asking of a repeated question win; m_defaults runs
    // beside m_questions, index for index.
    for (auto i = m_questions.size(); i-- > 0;)
        if (m_questions[i] == text)
            return m_defaults[i];
    return std::nullopt;
}

shell::Answer ScriptedPrompter::ask(const QString& text, shell::Buttons buttons,
                                    shell::Answer defaultAnswer, const QString&) {
    m_questions.push_back(text);
    m_defaults.push_back(defaultAnswer);
    m_transcript << text;
    // An unscripted or mismatched question fails the test even in lenient mode, gets No for Yes/No
    // buttons or Cancel otherwise, and does not consume the script.
    const shell::Answer safe =
        buttons == shell::Buttons::YesNo ? shell::Answer::No : shell::Answer::Cancel;
    if (m_script.empty() || !m_script.front().question || m_script.front().text != text) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString()
                      << (m_script.empty()
                              ? QString()
                              : QStringLiteral(" (script expected ") + m_script.front().text + u')')
                             .toStdString();
        return safe;
    }
    const shell::Answer a = m_script.front().answer;
    m_script.pop_front();
    return a;
}

} // namespace testing_support
