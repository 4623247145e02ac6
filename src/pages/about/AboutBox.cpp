/*
 * Builds the about box and fills it in two steps. The constructor creates and arranges the
 * controls but leaves the labels and the text empty; load then sets the labels and reads the text
 * file, so it has to run before the box has anything to tell. Calling load again replaces the
 * earlier contents.
 */
#include "pages/about/AboutBox.h"

#include "core/ProgramInfo.h"

#include "platform/Dialogs.h"
#include "pages/about/QuorvelPicture.h"
#include "platform/Services.h"
#include "core/text/LineBreaks.h"
#include "core/text/TextFile.h"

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
    label->setTextFormat(Qt::PlainText);
    // A palette role instead of a fixed colour, so the captions follow the desktop's colour
    // scheme.
    label->setForegroundRole(QPalette::Highlight);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("About Quorvel"));
    setModal(false);

    m_programNameLabel = captionLabel("programNameLabel", this);
    m_copyrightLabel = captionLabel("copyrightLabel", this);
    m_contactLabel = captionLabel("contactLabel", this);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setPixmap(quorvelPicture(40));
    m_picture->setFixedSize(41, 41);
    m_fileIdText = new QPlainTextEdit(this);
    m_fileIdText->setObjectName(QStringLiteral("fileIdText"));
    m_fileIdText->setReadOnly(true);
    // Read-only text could still take the focus and be selected; disabling the control prevents
    // both.
    m_fileIdText->setEnabled(false);
    m_fileIdText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_okButton->setMinimumWidth(81);
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::hide);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_programNameLabel, 0, 0);
    layout->addWidget(m_copyrightLabel, 1, 0);
    layout->addWidget(m_contactLabel, 2, 0);
    layout->addWidget(m_picture, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(m_fileIdText, 3, 0, 1, 2);
    layout->addWidget(m_okButton, 4, 0, 1, 2, Qt::AlignHCenter);
    // The text in row 3 and the labels in column 0 take the extra space when the box grows; the
    // picture and the button do not stretch.
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);
    resize(352, 292);
}

void AboutBox::load()
{
    // Both values go in through one call of arg, so a percent sign in the first is not taken for
    // the marker of the second.
    m_programNameLabel->setText(QStringLiteral("Quorvel %1 by the Quorvel developers, released %2, revision 1")
                            .arg(QStringLiteral(QUORVEL_VERSION), QStringLiteral(QUORVEL_RELEASE_DATE)));
    m_copyrightLabel->setText(QStringLiteral("Copyright ") + programCopyright());
    m_contactLabel->setText(QStringLiteral("Contact: quorvel@example.org"));
    // Cleared before reading, so that a failed read does not leave the text of an earlier call on
    // show.
    m_fileIdText->clear();
    // A failed read throws before setPlainText is reached; the labels are set by then and stay.
    try {
        m_fileIdText->setPlainText(
            toLfLineBreaks(readTextFile(QDir::current().filePath(QStringLiteral("file_id.diz"))).text));
    } catch (const FileError &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
}
