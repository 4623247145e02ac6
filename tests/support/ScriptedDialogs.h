#pragma once

#include "Dialogs.h"

#include <QList>
#include <QString>

// Records every box the program shows and answers questions from a plan.
// Installed for the lifetime of the object.
class ScriptedDialogs final : public Dialogs {
public:
    struct Box {
        enum Type { Message, Question } type;
        MessageKind kind;
        QString text;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void showMessage(MessageKind kind, const QString &text) override;
    int askYesNo(const QString &text) override;

    // Answers for the next questions, in order; once used up, questions are
    // answered with Answer::No.
    void planAnswers(QList<int> answers) { m_answers = std::move(answers); }

    QList<Box> boxes;

private:
    QList<int> m_answers;
};
