#include "QtDialogs.h"

#include <QApplication>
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

} // namespace

void QtDialogs::showMessage(MessageKind kind, const QString &text)
{
    QMessageBox box(iconFor(kind), titleFor(kind), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int QtDialogs::askYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QObject::tr("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Closed;
}
