# cmake -DOUT=<file> -P WriteProgramFolderMark.cmake
# The mark of a Kordavo program folder: Abrako, the uninstall helper,
# deletes only a folder that holds it.
file(WRITE "${OUT}" "Kordavo-Programmordner: Abrako darf diesen Ordner bei der Deinstallation entfernen.\r\n")
