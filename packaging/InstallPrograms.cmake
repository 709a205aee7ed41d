# Runs at install time (install(SCRIPT) from cmake/Install.cmake, which sets
# the _kordavo_* variables): launchers, menu entries, icons, manual pages and
# metadata for the programs the stage holds; modes (and stripping) of the
# files in the installed program folder.

set(_kordavo_dest "${CMAKE_INSTALL_PREFIX}")

foreach(_program kordavo kordavo-cli bildoro nimbora)
  if(NOT EXISTS "${_kordavo_stage}/${_program}")
    continue()
  endif()
  file(INSTALL DESTINATION "${_kordavo_dest}/bin" TYPE PROGRAM
    FILES "${_kordavo_packaging}/bin/${_program}")
  file(INSTALL DESTINATION "${_kordavo_dest}/share/man/man1" TYPE FILE
    FILES "${_kordavo_packaging}/man/${_program}.1.gz")
  if(_program STREQUAL "kordavo-cli")
    continue()
  endif()
  # kordavo -> de.marvolt.Kordavo
  string(SUBSTRING "${_program}" 0 1 _first)
  string(SUBSTRING "${_program}" 1 -1 _rest)
  string(TOUPPER "${_first}" _first)
  set(_id "${_kordavo_id_base}.${_first}${_rest}")
  file(INSTALL DESTINATION "${_kordavo_dest}/share/applications" TYPE FILE
    FILES "${_kordavo_packaging_src}/desktop/${_id}.desktop")
  foreach(_size ${_kordavo_icon_sizes})
    file(INSTALL DESTINATION "${_kordavo_dest}/share/icons/hicolor/${_size}x${_size}/apps" TYPE FILE
      FILES "${_kordavo_packaging}/icons/hicolor/${_size}x${_size}/apps/${_id}.png")
  endforeach()
  if(EXISTS "${_kordavo_packaging_src}/desktop/${_id}.metainfo.xml")
    file(INSTALL DESTINATION "${_kordavo_dest}/share/metainfo" TYPE FILE
      FILES "${_kordavo_packaging_src}/desktop/${_id}.metainfo.xml")
  endif()
endforeach()

# The programs came in with the staged folder, not as targets: their modes
# are set here (files of npm packages come with execute bits they do not
# need), and the install's own stripping does not reach them. Programs are
# ELF files and scripts; the launchers link every other file. Folders,
# the program folder itself too, are 0755 also where an older install left
# them otherwise.
set(_kordavo_program_dir "$ENV{DESTDIR}${_kordavo_dest}/lib/kordavo")
file(GLOB_RECURSE _files LIST_DIRECTORIES true "${_kordavo_program_dir}/*")
foreach(_f "${_kordavo_program_dir}" ${_files})
  if(IS_SYMLINK "${_f}")
    continue()
  endif()
  if(IS_DIRECTORY "${_f}")
    file(CHMOD "${_f}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                   GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    continue()
  endif()
  file(READ "${_f}" _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46" OR _magic MATCHES "^2321")
    file(CHMOD "${_f}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                   GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${_f}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  if(_magic STREQUAL "7f454c46" AND CMAKE_INSTALL_DO_STRIP AND _kordavo_strip)
    execute_process(COMMAND "${_kordavo_strip}" --remove-section=.comment --remove-section=.note
                            --strip-unneeded "${_f}"
                    RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "Stripping ${_f} failed")
    endif()
  endif()
endforeach()
