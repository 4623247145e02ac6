#include "TfrmAbout.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quorvel"));
    lblQuorvel = new QLabel(this);
    lblCopyRight = new QLabel(this);
    lblContact = new QLabel(this);
    Image1 = new QLabel(this);
    memoAbout = new QPlainTextEdit(this);
    memoAbout->setEnabled(false);
    bbOK = new QPushButton(QStringLiteral("&OK"), this);
    connect(bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
}

void TfrmAbout::FormCreate() {}
void TfrmAbout::bbOKClick() { hide(); }
