#pragma once
#include "common/Outcome.h"

#include <QString>

namespace kordavo {
class Settings;
}

namespace kordavo::gallery {

// The folder with a separator at its end.
QString WithTrailingSeparator(const QString &folder);

// The settings both gallery programs read. They only ever read them: their
// main() hands them the read-only view.
struct GallerySettings {
    QString installOrt;           // "InstallOrt"
    QString userName;             // "BenutzerName"
    QString galleryFolderSetting; // "GalerieVerzeichnisName"
    QString cloudFolderSetting;   // "CloudGalerieVerzeichnisName"
};
GallerySettings ReadGallerySettings(const Settings &stored);

// The program folder: the current folder with a separator, or "InstallOrt"
// when that is set and, compared in lower case, does not occur in it.
struct ProgramPlace {
    QString folder;
    bool movedToInstallPlace = false;
};
ProgramPlace DetermineProgramFolder(const QString &currentFolder, const QString &installOrt);

// The plain message shown when the program runs elsewhere than where it was
// installed; programFile is "Bildoro.exe" or "Nimbora.exe".
QString NotAtInstallPlaceMessage(const QString &programFile, const QString &installOrt);

// The program folder of a start; the message above goes to out when the
// install place replaced the current folder.
QString ProgramFolderAtStart(const QString &currentFolder, const QString &installOrt, const QString &programFile,
                             Outcome &out);

// Folder names below the program folder, each ending in a separator.
QString GalleryFolderName(const QString &setting); // default "Kordavo-Daten-Galerie"
QString CloudFolderName(const QString &setting);   // default "Cloud-Kordavo-Daten-Galerie"

// "Ordner: " + folder + " existiert nicht! " + " Das Programm wird beendet."
QString FolderMissingMessage(const QString &folder);

} // namespace kordavo::gallery
