#include "ScriptedDialogs.h"

#include "Services.h"

ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogs(nullptr); }

void ScriptedDialogs::showMessage(MessageKind kind, const QString &text)
{
    boxes.append({Box::Message, kind, text});
}

int ScriptedDialogs::askYesNo(const QString &text)
{
    boxes.append({Box::Question, MessageKind::Information, text});
    return m_answers.isEmpty() ? Answer::No : m_answers.takeFirst();
}
