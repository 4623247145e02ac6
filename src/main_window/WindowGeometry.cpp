#include "main_window/WindowGeometry.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace {

// The folder and file of the program's own per-machine settings.
const QString ConfigFolderName = QStringLiteral("quorvel");
const QString ConfigFileName = QStringLiteral("window.conf");
const QString GeometryKey = QStringLiteral("MainWindow/geometry");

bool fitsAnAvailableScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen *screen) { return screen->availableGeometry().contains(frame); });
}

} // namespace

QString windowGeometryFile()
{
    // Read from the environment at each call: QSettings' own user scope
    // fixes its folder at first use.
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configHome).filePath(ConfigFolderName + QLatin1Char('/') + ConfigFileName);
}

void saveWindowGeometry(const QWidget &window)
{
    QSettings settings(windowGeometryFile(), QSettings::IniFormat);
    settings.setValue(GeometryKey, window.saveGeometry());
}

bool restoreWindowGeometry(QWidget &window)
{
    const QByteArray geometry = QSettings(windowGeometryFile(), QSettings::IniFormat).value(GeometryKey).toByteArray();
    if (geometry.isEmpty())
        return false;
    // Tried on a stand-in first, so that a refused geometry leaves the window
    // as it was. Qt moves a window that would lie off every screen back onto
    // one, but a window larger than the screen it lands on stays too large.
    QWidget trial;
    if (!trial.restoreGeometry(geometry) || !fitsAnAvailableScreen(trial.geometry()))
        return false;
    return window.restoreGeometry(geometry);
}
