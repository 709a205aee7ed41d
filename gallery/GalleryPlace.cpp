/*
 * Works out where the gallery programs run and what their folders are called. Stored settings are
 * read into a plain struct. The program folder is the current folder unless a set install place is
 * not part of it. Folder names fall back to fixed defaults and always end in a separator, so they
 * can be appended to the program folder directly.
 */
#include "gallery/GalleryPlace.h"

#include "common/Settings.h"

#include <QDir>

namespace kordavo::gallery {

QString WithTrailingSeparator(const QString &folder)
{
    // Either separator counts as already present, so no second one is added.
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QDir::separator();
}

GallerySettings ReadGallerySettings(const Settings &stored)
{
    GallerySettings s;
    s.installOrt = stored.text(setting::InstallOrt);
    s.userName = stored.text(setting::BenutzerName);
    s.galleryFolderSetting = stored.text(setting::GalerieVerzeichnisName);
    s.cloudFolderSetting = stored.text(setting::CloudGalerieVerzeichnisName);
    return s;
}

ProgramPlace DetermineProgramFolder(const QString &currentFolder, const QString &installOrt)
{
    const QString current = WithTrailingSeparator(currentFolder);
    // A substring test in lower case: current "/home/a/Kordavo/bin/" with InstallOrt
    // "/HOME/A/kordavo" stays where it is, and an empty InstallOrt never moves the folder.
    if (!installOrt.isEmpty() && !current.toLower().contains(installOrt.toLower()))
        return {WithTrailingSeparator(installOrt), true};
    return {current, false};
}

QString NotAtInstallPlaceMessage(const QString &programFile, const QString &installOrt)
{
    return QStringLiteral("Diese Version von \"") + programFile
           + QStringLiteral("\" befindet sich nicht am Installationsort:\n\r") + installOrt;
}

QString ProgramFolderAtStart(const QString &currentFolder, const QString &installOrt, const QString &programFile,
                             Outcome &out)
{
    const ProgramPlace place = DetermineProgramFolder(currentFolder, installOrt);
    // The folder is returned either way; the message is only added to out.
    if (place.movedToInstallPlace)
        out.tell(NotAtInstallPlaceMessage(programFile, installOrt), MsgType::Plain);
    return place.folder;
}

QString GalleryFolderName(const QString &setting)
{
    return setting.isEmpty() ? WithTrailingSeparator(QStringLiteral("Kordavo-Daten-Galerie"))
                             : WithTrailingSeparator(setting);
}

QString CloudFolderName(const QString &setting)
{
    return setting.isEmpty() ? WithTrailingSeparator(QStringLiteral("Cloud-Kordavo-Daten-Galerie"))
                             : WithTrailingSeparator(setting);
}

QString FolderMissingMessage(const QString &folder)
{
    return QStringLiteral("Ordner: ") + folder + QStringLiteral(" existiert nicht! ")
           + QStringLiteral(" Das Programm wird beendet.");
}

} // namespace kordavo::gallery
