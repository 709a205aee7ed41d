# cmake -DOUT=<file> -P WriteTimePresets.cmake
# The proposed times of the four readings, one a line, CR LF as every text
# file of the program folder.
file(WRITE "${OUT}" "07:30\r\n13:00\r\n15:30\r\n20:40\r\n")
