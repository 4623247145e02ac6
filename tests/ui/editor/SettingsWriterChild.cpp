// Writes keys to a settings file with the catalogue's writes, as another
// Quorvel does, until a stop file appears: one new key after another, and
// every third one deleted again. Prints "+key" for each key reported
// stored and "-key" for each reported deleted. Arguments: the settings
// file, the keys' prefix, the stop file.

#include "core/ini/IniFile.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: settings_writer_child FILE PREFIX STOPFILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const QString stop = QString::fromLocal8Bit(argv[3]);
    const QString section = QStringLiteral("Writers");
    for (int i = 0; !QFile::exists(stop); ++i) {
        const QString key = prefix + QString::number(i);
        if (IniStore::write(file, section, key, QStringLiteral("1")))
            std::printf("+%s\n", qPrintable(key));
        if (i % 3 == 2) {
            const QString deleted = prefix + QString::number(i - 1);
            if (IniStore::deleteKey(file, section, deleted))
                std::printf("-%s\n", qPrintable(deleted));
        }
    }
    return 0;
}
