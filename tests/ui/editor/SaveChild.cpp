// Saves two texts in turn over one file with the editor's save, until it is
// killed. Arguments: the file, then the two texts.

#include "core/text/EditorFile.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: editor_save_child FILE TEXT1 TEXT2\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray texts[] = {argv[2], argv[3]};
    const QString backup = backupNameOf(path, QStringLiteral(".bak"));
    for (unsigned long turn = 0;; ++turn) {
        try {
            saveEditorFile(path, texts[turn % 2], backup);
        } catch (const FileError &error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        if (turn == 0) {
            std::printf("saving\n");
            std::fflush(stdout);
        }
    }
}
