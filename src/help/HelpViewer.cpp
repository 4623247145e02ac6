/*
 * Shows a local HTML document in a window of its own with Contents, Back and Forward buttons.
 * Requests for the contents or for a context number both end in showAt, which looks for the
 * document, loads it at the anchor and brings the window to the front. When no candidate is a
 * file, the same browser shows a page that lists the places searched.
 */
#include "help/HelpViewer.h"

#include "help/HelpContexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString documentName = QStringLiteral("quorvel.html");

QToolButton *toolButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Qt::Window makes this a separate window even with a parent, which still owns and deletes it. The
// browser and the buttons are children in turn, so nothing here needs deleting by hand.
HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(tr("Quorvel Help"));
    m_browser->setOpenExternalLinks(true);

    auto *contents = toolButton(tr("&Contents"), this);
    auto *back = toolButton(tr("&Back"), this);
    auto *forward = toolButton(tr("&Forward"), this);
    // There is no history yet, so both buttons start disabled; the browser's availability signals
    // switch them from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QToolButton::clicked, this, &HelpViewer::showContents);
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);

    // Closed from the keyboard as other viewers are.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(680, 560);
}

void HelpViewer::showContents()
{
    showAt(QString());
}

void HelpViewer::showContext(int contextNumber)
{
    showAt(anchorFor(contextNumber));
}

// The anchors have to match the ones in the HTML document. An unknown number gives an empty
// anchor, which showAt takes as the contents.
QString HelpViewer::anchorFor(int contextNumber)
{
    switch (contextNumber) {
    case HelpContext::TemplatesPage:
        return QStringLiteral("templates-page");
    case HelpContext::OptionsPage:
        return QStringLiteral("options-page");
    case HelpContext::EditorPage:
        return QStringLiteral("editor-page");
    case HelpContext::OkButton:
        return QStringLiteral("ok-button");
    case HelpContext::HelpButton:
        return QStringLiteral("help-button");
    default:
        return {};
    }
}

// The order is the precedence, as findDocument takes the first hit: a document in the current
// folder wins over the installed one. cleanPath resolves the "..", so a program in /usr/bin leads
// to a place under /usr/share.
QStringList HelpViewer::documentCandidates()
{
    const QDir current = QDir::current();
    const QDir program(QCoreApplication::applicationDirPath());
    return {
        current.filePath(documentName),
        current.filePath(QStringLiteral("help/") + documentName),
        QDir::cleanPath(program.filePath(QStringLiteral("../share/quorvel/") + documentName)),
    };
}

QString HelpViewer::findDocument()
{
    for (const QString &candidate : documentCandidates()) {
        // isFile passes over a folder that happens to bear the document's name.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

void HelpViewer::showAt(const QString &anchor)
{
    // Looked up anew on each request, so a document put in place while the program runs is found
    // the next time.
    const QString document = findDocument();
    if (document.isEmpty()) {
        reportMissing();
    } else {
        QUrl url = QUrl::fromLocalFile(document);
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        m_browser->setSource(url);
        // Contents means the top of the page, even when the same document is already open and
        // scrolled down.
        if (anchor.isEmpty())
            m_browser->verticalScrollBar()->setValue(0);
    }
    // show alone would leave a window that is already open behind the others, hence raise and
    // activateWindow.
    show();
    raise();
    activateWindow();
}

void HelpViewer::reportMissing()
{
    QString places;
    // A folder name may contain & or <, which would be read as markup without the escaping.
    for (const QString &candidate : documentCandidates())
        places += QStringLiteral("<li>") + candidate.toHtmlEscaped() + QStringLiteral("</li>");
    // Empties the history, so Back and Forward do not lead away from the message to pages of a
    // document that is gone.
    m_browser->clearHistory();
    // Giving both values to a single arg call fills them in together, so a "%1" inside a folder
    // name stays as it is.
    m_browser->setHtml(tr("<h2>No help document</h2>"
                          "<p>The help document %1 was not found. Quorvel looked for it here:</p><ul>%2</ul>"
                          "<p>Put %1 into one of these places and ask for help again.</p>")
                           .arg(documentName, places));
}
