# Installation and the Debian package.
#
#   cmake --install build --prefix PREFIX
#
#   PREFIX/lib/kordavo/          the program folder: whatever build/stage/ holds
#   PREFIX/bin/                  launchers (kordavo, kordavo-cli, bildoro, nimbora)
#                                and kordavo-deinstallieren
#   PREFIX/share/applications/   menu entries
#   PREFIX/share/icons/hicolor/  their icons
#   PREFIX/share/metainfo/       AppStream metadata of Kordavo
#   PREFIX/share/man/man1/       manual pages of the launchers
#   PREFIX/share/doc/kordavo/    copyright and changelog
#   PREFIX/share/kordavo/        the list of installed files, for the uninstaller
#
# The staged folder is installed as a whole, so a program or a file that the
# build stages comes along without a change here. Launchers, menu entries and
# manual pages are installed for the programs the stage holds when the
# install runs.
#
# Included at the end of the top-level CMakeLists.txt: the uninstaller's
# list has to be written after every other install rule has run.

include_guard(GLOBAL)

# Folders the install makes get these modes whatever the umask of the one
# who installs; the files get theirs from the rules below.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KORDAVO_PROGRAM_DIR lib/kordavo)
set(KORDAVO_APP_ID_BASE de.marvolt)
# Files in the program folder that users change; every user gets a copy of
# their own, all other files are shared as links.
set(KORDAVO_USER_EDITED_FILES Uhrzeiten.txt)
# Menu icon sizes of the hicolor theme; the program icon holds pictures down
# from 128 pixels.
set(KORDAVO_ICON_SIZES 16 22 24 32 48 64 128)
set(KORDAVO_ICON_DIRS)
foreach(size ${KORDAVO_ICON_SIZES})
  list(APPEND KORDAVO_ICON_DIRS share/icons/hicolor/${size}x${size} share/icons/hicolor/${size}x${size}/apps)
endforeach()
# Where the pieces made at build time go (icons, launchers, manual pages).
set(KORDAVO_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)
if(KORDAVO_BUILD_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${PROJECT_BINARY_DIR}/tests/install)
endif()

# ---------------------------------------------------------------------------
# Uninstaller bookkeeping, part 1: which folders of the install do not exist
# yet. Only these may be removed again, and only when empty.
install(CODE "
  set(_kordavo_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(_kordavo_created_dirs)
  set(_kordavo_dirs_record \"\${_kordavo_root}/share/kordavo/install_dirs.txt\")
  if(EXISTS \"\${_kordavo_dirs_record}\")
    file(STRINGS \"\${_kordavo_dirs_record}\" _kordavo_created_dirs)
  endif()
  foreach(_d . bin lib ${KORDAVO_PROGRAM_DIR} share share/applications share/icons
             share/icons/hicolor ${KORDAVO_ICON_DIRS} share/metainfo share/man share/man/man1
             share/doc share/doc/kordavo share/kordavo)
    if(NOT IS_DIRECTORY \"\${_kordavo_root}/\${_d}\")
      list(APPEND _kordavo_created_dirs \"\${_d}\")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _kordavo_created_dirs)
" COMPONENT Deinstallation)

# ---------------------------------------------------------------------------
# The program folder. Running Kordavo from build/stage/ (scripts/run.sh)
# leaves a user's data there; it never belongs to an installation. The modes
# of the build tree are not carried over (a folder the build left writable
# for all would let anyone replace what every user's page loads): folders
# get 0755, files 0644, and the programs their execute bits afterwards
# (InstallPrograms.cmake). The stage holds the mark of a program folder,
# .kordavo-programmordner, which comes along and is all that lets Abrako
# delete the folder. Abrako itself is part of the uninstaller only: a
# package is removed by the package manager.
install(DIRECTORY ${KORDAVO_STAGE_DIR}/
  DESTINATION ${KORDAVO_PROGRAM_DIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  PATTERN "abrako" EXCLUDE
  PATTERN "Kordavo-Daten-Galerie" EXCLUDE
  PATTERN "Kordavo-Daten im Browser" EXCLUDE
  PATTERN "Cloud-Kordavo-Daten-Galerie" EXCLUDE
  PATTERN "tmp2.*" EXCLUDE
  PATTERN "*.tab" EXCLUDE)

# Launchers, menu entries, icons and manual pages of the programs that are
# there. Kordavo's AppStream metadata comes with Kordavo.
install(CODE "
  set(_kordavo_stage \"${KORDAVO_STAGE_DIR}\")
  set(_kordavo_packaging \"${KORDAVO_PACKAGING_OUT}\")
  set(_kordavo_packaging_src \"${PROJECT_SOURCE_DIR}/packaging\")
  set(_kordavo_id_base \"${KORDAVO_APP_ID_BASE}\")
  set(_kordavo_icon_sizes \"${KORDAVO_ICON_SIZES}\")
  set(_kordavo_strip \"${CMAKE_STRIP}\")
")
install(PROGRAMS ${KORDAVO_STAGE_DIR}/abrako DESTINATION ${KORDAVO_PROGRAM_DIR}
  COMPONENT Deinstallation OPTIONAL)
install(SCRIPT ${PROJECT_SOURCE_DIR}/packaging/InstallPrograms.cmake)

install(FILES
  ${PROJECT_SOURCE_DIR}/packaging/copyright
  ${KORDAVO_PACKAGING_OUT}/changelog.Debian.gz
  DESTINATION share/doc/kordavo)

# ---------------------------------------------------------------------------
# Uninstaller bookkeeping, part 2: the script and the lists it works from,
# relative to the prefix so that a moved tree can still be uninstalled. Not
# part of the Debian package: there the package manager removes the files.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kordavo-deinstallieren
  DESTINATION bin COMPONENT Deinstallation)
install(FILES ${KORDAVO_PACKAGING_OUT}/man/kordavo-deinstallieren.1.gz
  DESTINATION share/man/man1 COMPONENT Deinstallation)
install(CODE "
  set(_kordavo_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(_kordavo_list \"\${_kordavo_root}/share/kordavo/install_manifest.txt\")
  set(_kordavo_dirs_record \"\${_kordavo_root}/share/kordavo/install_dirs.txt\")
  # An install over an older one keeps the older one's files listed: what it
  # had and this one has not is still there to be removed.
  set(_kordavo_files)
  if(EXISTS \"\${_kordavo_list}\")
    file(STRINGS \"\${_kordavo_list}\" _kordavo_files)
  endif()
  foreach(_f \${CMAKE_INSTALL_MANIFEST_FILES} \"\${_kordavo_list}\" \"\${_kordavo_dirs_record}\")
    file(RELATIVE_PATH _rel \"\${_kordavo_root}\" \"\${_f}\")
    list(APPEND _kordavo_files \"\${_rel}\")
  endforeach()
  list(REMOVE_DUPLICATES _kordavo_files)
  list(JOIN _kordavo_files \"\\n\" _text)
  file(WRITE \"\${_kordavo_list}\" \"\${_text}\\n\")
  list(JOIN _kordavo_created_dirs \"\\n\" _text)
  file(WRITE \"\${_kordavo_dirs_record}\" \"\${_text}\\n\")
  file(CHMOD \"\${_kordavo_list}\" \"\${_kordavo_dirs_record}\"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(CHMOD \"\${_kordavo_root}/share/kordavo\" PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  message(STATUS \"Installing: \${_kordavo_list}\")
  message(STATUS \"Installing: \${_kordavo_dirs_record}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_kordavo_list}\" \"\${_kordavo_dirs_record}\")
" COMPONENT Deinstallation)

# ---------------------------------------------------------------------------
# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kordavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Marvolt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Blutdruck-Tagebuch mit Grafik, Tabelle und Ausdruck für den Arzt")
# The summary above is the synopsis line; this is the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Kordavo nimmt die täglich gemessenen Blutdruckwerte auf: bis zu vier
Messungen am Tag mit systolischem und diastolischem Wert, Puls und auf
Wunsch dem Körpergewicht. Jeder Monat wird als Grafik mit Mittelwerten,
Gewichtskurve und Bemerkungen und als Tabelle gezeigt, gedruckt und als
JPEG-Bild, PDF-Dokument oder Seite im Web-Browser gespeichert.
.
Dazu gehören Bildoro, das eine HTML-Galerie der Monatsbilder eines Jahres
erstellt, Nimbora, das Bilder und PDF-Dokumente in einen Cloud-Ordner
kopiert, und kordavo-cli für Grafik, Tabelle und Mittelwerte ohne Fenster.
.
Jeder Benutzer hat seinen eigenen Kordavo-Ordner in ~/.local/share/Kordavo;
beim Entfernen des Pakets bleiben die Daten dort erhalten.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Marvolt Kordavo <kordavo@marvolt.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the executables; what they load at run time does
# not: the window system plugin and the fonts every caption is laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")
# Documents and the browser page are opened through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
# Only the product: the uninstaller of a plain install stays out.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_OUTPUT_FILE_PREFIX "")
include(CPack)
