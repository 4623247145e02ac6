/*
 * Checks the help window against the help document from the source tree: that the topics exist,
 * that a context number scrolls to its topic, and where the document is looked for. A TestFolder
 * is made before the viewer in the tests that open one, so the search starts from a folder whose
 * content the test controls. The last test covers the keys that close the window.
 */
#include "help/HelpViewer.h"

#include "support/TestFolder.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The nonzero numbers that controls of the main window lead to. A new context number belongs here
// too, or its topic goes unchecked.
const QList<int> contexts{9100, 9200, 9300, 1, 2};

QByteArray shippedHelp()
{
    QFile file(sourcePath(QStringLiteral("data/help/quorvel.html")));
    // An unreadable file gives an empty array, which the first test turns into a failure before it
    // looks for topics.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every context number leads to a topic of the help document that ships.
TEST(HelpViewer, ShippedDocumentHoldsEveryContextTopic)
{
    const QByteArray html = shippedHelp();
    ASSERT_FALSE(html.isEmpty());
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    QStringList anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An anchor name can sit on a piece of text or on the format of the block itself. A block
        // without text has no fragments, so its name would be missed if the second place were not
        // read as well.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            anchors << it.fragment().charFormat().anchorNames();
        anchors << block.charFormat().anchorNames();
    }
    for (const int context : contexts) {
        const QString anchor = HelpViewer::anchorFor(context);
        EXPECT_FALSE(anchor.isEmpty()) << context;
        EXPECT_TRUE(anchors.contains(anchor)) << anchor.toStdString();
    }
    // A number without a topic gives an empty anchor. That is why the loop also checks for
    // emptiness and not just for a match.
    EXPECT_TRUE(HelpViewer::anchorFor(4711).isEmpty());
}

TEST(HelpViewer, MissingDocumentIsReportedInTheWindow)
{
    TestFolder folder;
    HelpViewer viewer;
    // The folder is empty, so there is nothing to open. The window must appear all the same and
    // name the path where the document was expected.
    viewer.showContext(9200);
    EXPECT_TRUE(viewer.isVisible());
    const QString text = viewer.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("quorvel.html was not found"))) << text.toStdString();
    EXPECT_TRUE(text.contains(folder.filePath(QStringLiteral("quorvel.html")))) << text.toStdString();
}

TEST(HelpViewer, ContextOpensItsTopicAndContentsTheTop)
{
    TestFolder folder;
    folder.write(QStringLiteral("quorvel.html"), shippedHelp());
    HelpViewer viewer;
    // Kept small so that the document is longer than the view. In a window tall enough for the
    // whole text the scroll bar would stay at 0 and the check below would fail.
    viewer.resize(500, 300);
    for (const int context : contexts) {
        viewer.showContext(context);
        EXPECT_EQ(viewer.browser()->source().fragment(), HelpViewer::anchorFor(context));
        EXPECT_EQ(viewer.browser()->source().toLocalFile(), folder.filePath(QStringLiteral("quorvel.html")));
        // The right fragment in the address does not prove that the view moved, so the scroll
        // position is checked too.
        EXPECT_GT(viewer.browser()->verticalScrollBar()->value(), 0) << context;
    }
    // The viewer still stands at the last topic, so a position of 0 means that it really went back
    // to the top.
    viewer.showContents();
    EXPECT_EQ(viewer.browser()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(viewer.browser()->toPlainText().contains(QStringLiteral("Quorvel Help")));
}

TEST(HelpViewer, FindsTheDocumentInTheHelpFolder)
{
    TestFolder folder;
    folder.write(QStringLiteral("help/quorvel.html"), shippedHelp());
    EXPECT_EQ(HelpViewer::findDocument(), folder.filePath(QStringLiteral("help/quorvel.html")));
    // Both documents exist from here on, and the one directly in the current folder wins over the
    // one in its help subfolder.
    folder.write(QStringLiteral("quorvel.html"), "<html><body>local</body></html>");
    EXPECT_EQ(HelpViewer::findDocument(), folder.filePath(QStringLiteral("quorvel.html")));
}

} // namespace

TEST(HelpViewer, EscapeAndCtrlWCloseTheWindow)
{
    TestFolder folder;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> closingKeys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                                     {Qt::Key_W, Qt::ControlModifier}};
    for (const auto &[key, modifiers] : closingKeys) {
        // A new viewer for each key, because the key before has closed its window.
        HelpViewer viewer;
        viewer.showContents();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
        // The key goes to the text view inside the window, where the focus is while reading, so
        // closing must work from there and not just from the window itself.
        QTest::keyClick(viewer.browser(), key, modifiers);
        EXPECT_FALSE(viewer.isVisible()) << QKeySequence(key | modifiers).toString().toStdString();
    }
}
