#include "app/ProgramIcon.h"

#include "UAbout/QuorvelPicture.h"
#include "core/TextFile.h"
#include "UMisc/UMisc.h"

#include <QImage>
#include <QPixmap>

QIcon loadProgramIcon(const QString &path)
{
    if (!FileThere(path))
        return quorvelBuiltInIcon();
    QImage picture;
    try {
        picture = QImage::fromData(readFileBytes(path));
    } catch (const FileError &) {
        return quorvelBuiltInIcon();
    }
    if (picture.isNull())
        return quorvelBuiltInIcon();
    return QIcon(QPixmap::fromImage(picture));
}
