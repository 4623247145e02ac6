#include "QtDialogs.h"

#include <QCloseEvent>
#include <QMessageBox>

namespace {

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QString titleFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QObject::tr("Error");
    case MessageKind::Warning:
        return QObject::tr("Warning");
    case MessageKind::Information:
        break;
    }
    return QObject::tr("Information");
}

// A Yes/No question that tells its close box apart from No. QMessageBox turns
// a close of the window into a click on its escape button, so the close is
// noted here before that happens.
class QuestionBox final : public QMessageBox {
public:
    explicit QuestionBox(const QString &text)
        : QMessageBox(QMessageBox::Question, QObject::tr("Confirm"), text, QMessageBox::Yes | QMessageBox::No)
    {
        setTextFormat(Qt::PlainText);
        setDefaultButton(QMessageBox::Yes);
        setEscapeButton(QMessageBox::No);
    }

    bool closedWithoutAnswer() const { return m_closedWithoutAnswer; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!clickedButton())
            m_closedWithoutAnswer = true;
        QMessageBox::closeEvent(event);
    }

private:
    bool m_closedWithoutAnswer = false;
};

} // namespace

void QtDialogs::showMessage(MessageKind kind, const QString &text)
{
    QMessageBox box(iconFor(kind), titleFor(kind), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int QtDialogs::askYesNo(const QString &text)
{
    QuestionBox box(text);
    box.exec();
    if (box.closedWithoutAnswer())
        return Answer::Closed;
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    return Answer::No;
}
