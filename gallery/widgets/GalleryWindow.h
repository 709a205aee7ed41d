#pragma once
#include "gallery/InstallFiles.h"

#include <QIcon>
#include <QPixmap>
#include <array>

namespace kordavo::gallery {

// What both gallery windows share.

// The banner and node pictures that come with the installation, from the
// program folder; a missing file leaves the place empty.
QPixmap LoadBanner(const QString &programFolder, Banner banner);
std::array<QIcon, 3> LoadNodePictures(const QString &programFolder);

} // namespace kordavo::gallery
