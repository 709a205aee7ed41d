/*
 * Loads the installation's banner and three node pictures from files in the program folder; each
 * path is the folder text followed by a file name.
 */
#include "gallery/widgets/GalleryWindow.h"

namespace kordavo::gallery {

QPixmap LoadBanner(const QString &programFolder, Banner banner)
{
    return QPixmap(programFolder + BannerFile(banner));
}

std::array<QIcon, 3> LoadNodePictures(const QString &programFolder)
{
    std::array<QIcon, 3> pictures;
    for (int i = 0; i < 3; ++i)
        pictures[static_cast<size_t>(i)] = QIcon(QPixmap(programFolder + NodePictureFile(i)));
    return pictures;
}

} // namespace kordavo::gallery
