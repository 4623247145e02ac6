/*
 * Reads the image file whole and lets QImage tell the format from the bytes. A FileError from a
 * file that passed the existence check but cannot be read ends here.
 */
#include "app/ProgramIcon.h"

#include "pages/about/QuorvelPicture.h"
#include "core/text/TextFile.h"
#include "core/Files.h"

#include <QImage>
#include <QPixmap>

QIcon loadProgramIcon(const QString &path)
{
    if (!isExistingFile(path))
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
