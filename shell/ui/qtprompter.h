#pragma once
// qtprompter.h: the prompter of the windows: Qt message boxes over a parent window.

#include <QPointer>
#include <QWidget>

#include "shell/prompter.h"

namespace shell {

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void show(MessageKind kind, const QString& text, const QString& caption) override;
    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer,
               const QString& caption) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace shell
