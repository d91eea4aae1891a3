#pragma once
// prompter.h: the one way logic talks to the user. Logic never opens a dialog: it reports
// a warning, an information or an error, or asks a Yes/No or Yes/No/Cancel question with a
// default, through a Prompter. The Qt prompter (shell/ui/qtprompter.h) shows message boxes,
// the command-line prompter (cliprompter.h) prints and answers from flags, and tests use a
// scripted prompter (tests/support/scriptedprompter.h).
// Message texts are exactly the system's own; there is no translation layer.

#include <QString>

namespace shell {

enum class MessageKind { Warning, Information, Error };
enum class Answer { Yes, No, Cancel };
// OkCancel answers Yes for OK and Cancel for Cancel.
enum class Buttons { YesNo, YesNoCancel, OkCancel };

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a message with an OK button. An empty caption means the application title.
    virtual void show(MessageKind kind, const QString& text, const QString& caption) = 0;
    // Asks a question; returns the button chosen. `defaultAnswer` is the focused button.
    virtual Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer,
                       const QString& caption) = 0;

    void warning(const QString& text, const QString& caption = {}) {
        show(MessageKind::Warning, text, caption);
    }
    void information(const QString& text, const QString& caption = {}) {
        show(MessageKind::Information, text, caption);
    }
    void error(const QString& text, const QString& caption = {}) {
        show(MessageKind::Error, text, caption);
    }
    Answer askYesNo(const QString& text, Answer defaultAnswer = Answer::Yes,
                    const QString& caption = {}) {
        return ask(text, Buttons::YesNo, defaultAnswer, caption);
    }
    Answer askYesNoCancel(const QString& text, Answer defaultAnswer = Answer::Yes,
                          const QString& caption = {}) {
        return ask(text, Buttons::YesNoCancel, defaultAnswer, caption);
    }
};

} // namespace shell
