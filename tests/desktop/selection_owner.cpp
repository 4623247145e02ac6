// Owns the clipboard or the primary selection with data in the formats
// given, as another program that the user copied from does, until it ends:
//   quorvel_selection_owner clipboard|primary FORMAT FILE [FORMAT FILE ...]
// Each format offers the bytes of its file. It prints "ready" once it owns
// the selection.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4 || arguments.size() % 2 != 0)
        return 2;
    auto *data = new QMimeData;
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        QFile file(arguments[i + 1]);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        data->setData(arguments[i], file.readAll());
    }
    const QClipboard::Mode mode = arguments[1] == QLatin1String("primary") ? QClipboard::Selection : QClipboard::Clipboard;
    QGuiApplication::clipboard()->setMimeData(data, mode);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
