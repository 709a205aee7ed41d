#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace kordavo::gallery {

// The files that come with the gallery programs, made by our own code.

// html_Vorlage.txt: the year page with the headline line and one line per
// month with its marker and sample name. A month without a picture shows a
// drawn placeholder, never a broken picture; a click or tap on a picture
// enlarges it (style sheets only, no script).
QStringList GalleryTemplateLines();
QString DesktopStyleSheet(); // html5_style.css
QString PhoneStyleSheet();   // html5_style_mobile.css
QByteArray FaviconBytes();   // favicon.ico (16, 32 and 48 pixels)

enum class Banner { Bildoro, Nimbora };
// The banner over the window: 577 by 41 for Bildoro, 620 by 41 for Nimbora.
QImage BannerPicture(Banner banner);
QString BannerFile(Banner banner);

// The tree's node pictures (16 by 16): 0 the gallery folder, 1 a folder,
// 2 a file.
QImage NodePicture(int index);
QString NodePictureFile(int index);

// Writes every installation file of the gallery programs into folder.
bool WriteInstallFiles(const QString &folder, QString *error = nullptr);

} // namespace kordavo::gallery
