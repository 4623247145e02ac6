/*
 * Builds the about box in two steps. The constructor creates the widgets, names them and lays them
 * out, but leaves the labels and the memo without text; FormCreate, which the constructor does not
 * call, fills them in. A click on OK runs bbOKClick, which hides the dialog without deleting it.
 */
#include "UAbout/TfrmAbout.h"

#include "core/ProgramInfo.h"

#include "platform/Dialogs.h"
#include "platform/GuardedSlot.h"
#include "UAbout/QuorvelPicture.h"
#include "platform/Services.h"
#include "core/LineBreaks.h"
#include "core/TextFile.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QLabel *captionLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps Qt from reading markup into a caption, so a "<" shows as it stands.
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::Highlight);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quorvel"));
    setModal(false);

    lblQuorvel = captionLabel("lblQuorvel", this);
    lblCopyRight = captionLabel("lblCopyRight", this);
    lblContact = captionLabel("lblContact", this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(quorvelPicture(40));
    Image1->setFixedSize(41, 41);
    memoAbout = new QPlainTextEdit(this);
    memoAbout->setObjectName(QStringLiteral("memoAbout"));
    memoAbout->setReadOnly(true);
    // Read-only alone would still let the text be selected and take the focus; disabled, it does
    // neither.
    memoAbout->setEnabled(false);
    memoAbout->setLineWrapMode(QPlainTextEdit::NoWrap);
    bbOK = new QPushButton(QStringLiteral("&OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbOK->setMinimumWidth(81);
    connect(bbOK, &QPushButton::clicked, this, guarded([this] { bbOKClick(); }));

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblQuorvel, 0, 0);
    layout->addWidget(lblCopyRight, 1, 0);
    layout->addWidget(lblContact, 2, 0);
    layout->addWidget(Image1, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(memoAbout, 3, 0, 1, 2);
    layout->addWidget(bbOK, 4, 0, 1, 2, Qt::AlignHCenter);
    // Extra height goes to the memo's row and extra width to the labels' column.
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);
    resize(352, 292);
}

void TfrmAbout::FormCreate()
{
    // Both values go in with one arg call, so a "%2" inside the version would not be taken for the
    // date's place.
    lblQuorvel->setText(QStringLiteral("Quorvel %1 by the Quorvel developers, released %2, revision 1")
                            .arg(QStringLiteral(QUORVEL_VERSION), QStringLiteral(QUORVEL_RELEASE_DATE)));
    lblCopyRight->setText(QStringLiteral("Copyright ") + programCopyright());
    lblContact->setText(QStringLiteral("Contact: quorvel@example.org"));
    // Cleared before the read, so that a repeated call that fails leaves no old text behind.
    memoAbout->clear();
    try {
        memoAbout->setPlainText(
            toLfLineBreaks(readTextFile(QDir::current().filePath(QStringLiteral("file_id.diz"))).text));
    } catch (const FileError &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
}

void TfrmAbout::bbOKClick()
{
    hide();
}
