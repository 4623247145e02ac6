/*
 * Starts the form, resizes or closes it, and measures what its widgets and a later start make of
 * that. Layout results are read after settle(), because sizes follow from events that are still
 * pending right after show() or resize(). The tests about restoring run the form twice over the
 * same folder, and closing it in between is what saves the geometry.
 */
#include "FrameFixture.h"
#include "support/WindowControls.h"

#include "main_window/WindowGeometry.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScreen>

#include <gtest/gtest.h>

// The Templates page as the window grows, and the window's size and place
// across starts.

namespace {

void settle()
{
    // Handling the first batch of events can post more, such as layout requests; the second call
    // takes those.
    QApplication::processEvents();
    QApplication::processEvents();
}

class TemplatesPage : public FrameTest {
protected:
    void SetUp() override
    {
        previousConfigHome = qgetenv("XDG_CONFIG_HOME");
        configHome = folder.filePath(QStringLiteral("config"));
        // Set before a test starts the form, so the geometry file lands in the test's folder and
        // not in the user's real configuration.
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
    }

    void TearDown() override
    {
        // The form goes while the variable still points into the test folder, so its destruction
        // still sees the test's configuration path.
        form.reset();
        qputenv("XDG_CONFIG_HOME", previousConfigHome);
    }

    // Shows the window, gives it the geometry and closes it as a user does.
    void closeAt(const QRect &geometry)
    {
        form->show();
        form->setGeometry(geometry);
        settle();
        ASSERT_TRUE(form->close());
        form.reset();
    }

    QByteArray previousConfigHome;
    QString configHome;
};

TEST_F(TemplatesPage, GridTextAndWindowListGrowWithTheWindow)
{
    ASSERT_TRUE(start());
    form->show();
    settle();
    const QSize viewAtDesignSize = ui(form).templateView()->size();
    const int listAtDesignSize = ui(form).windowList()->width();
    const int typeAtDesignSize = ui(form).entryGrid()->columnWidth(0);
    const int fileAtDesignSize = ui(form).entryGrid()->columnWidth(1);

    form->resize(1200, 900);
    settle();

    EXPECT_GT(ui(form).templateView()->width(), viewAtDesignSize.width());
    EXPECT_GT(ui(form).templateView()->height(), viewAtDesignSize.height());
    EXPECT_GT(ui(form).windowList()->width(), listAtDesignSize);
    EXPECT_GT(ui(form).entryGrid()->columnWidth(0), typeAtDesignSize);
    EXPECT_GT(ui(form).entryGrid()->columnWidth(1), fileAtDesignSize);
}

TEST_F(TemplatesPage, WindowListHasItsLabelBesideItAndRoomForATitle)
{
    ASSERT_TRUE(start());
    form->show();
    settle();
    QWidget *page = ui(form).templatesPage();
    // geometry() is relative to the parent widget, and the label and the list may have different
    // parents, so both rectangles are moved into the page's coordinates before they are compared.
    const QRect label = ui(form).windowListLabel()->geometry().translated(
        ui(form).windowListLabel()->parentWidget()->mapTo(page, QPoint()));
    QComboBox *list = ui(form).windowList();
    const QRect box = list->geometry().translated(list->parentWidget()->mapTo(page, QPoint()));

    EXPECT_LE(label.right(), box.left());
    EXPECT_GE(label.center().y(), box.top());
    EXPECT_LE(label.center().y(), box.bottom());
    EXPECT_GE(box.width(), list->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('x'))));
}

TEST_F(TemplatesPage, SizeAndPlaceComeBackAtTheNextStartOutsideTheSettingsFile)
{
    ASSERT_TRUE(start());
    const QByteArray settingsBefore = folder.read(QStringLiteral("quorvel.ini"));
    EXPECT_EQ(form->size(), QSize(601, 478));
    closeAt(QRect(40, 50, 700, 520));

    EXPECT_TRUE(windowGeometryFile().startsWith(configHome)) << windowGeometryFile().toStdString();
    EXPECT_TRUE(QFile::exists(windowGeometryFile()));
    EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")), settingsBefore);

    ASSERT_TRUE(startWithFilesAsTheyAre());
    EXPECT_EQ(form->geometry(), QRect(40, 50, 700, 520));
}

TEST_F(TemplatesPage, SizeThatFitsNoScreenIsNotRestored)
{
    ASSERT_TRUE(start());
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Wider by 400 and taller by 300 than the free area: on a screen of 800 by 600 the window
    // closes at 1200 by 900, and the next start has to fall back to 601 by 478.
    closeAt(QRect(screen.topLeft(), screen.size() + QSize(400, 300)));

    ASSERT_TRUE(startWithFilesAsTheyAre());
    EXPECT_EQ(form->size(), QSize(601, 478));
}

} // namespace
