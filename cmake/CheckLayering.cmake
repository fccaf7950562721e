# Layering check, run as a test: every #include "<folder>/..." of a library's
# source names a header of the same library or of a lower one. Libraries are
# given lowest first (LIBS, their folders under SRC), as src/CMakeLists.txt
# creates them, so a library added there is checked from then on.
#   cmake -DSRC=<src folder> -DLIBS=core;storage;... -P CheckLayering.cmake

if(NOT SRC OR NOT LIBS)
  message(FATAL_ERROR "CheckLayering: SRC and LIBS are required")
endif()

# The library (its rank) a path below src/ belongs to: the longest library
# folder that is a prefix of it; -1 for none.
function(_rang pfad out)
  set(_best -1)
  set(_bestlen 0)
  set(_i 0)
  foreach(_lib IN LISTS LIBS)
    string(LENGTH "${_lib}/" _len)
    string(SUBSTRING "${pfad}" 0 ${_len} _kopf)
    if(_kopf STREQUAL "${_lib}/" AND _len GREATER _bestlen)
      set(_best ${_i})
      set(_bestlen ${_len})
    endif()
    math(EXPR _i "${_i} + 1")
  endforeach()
  set(${out} ${_best} PARENT_SCOPE)
endfunction()

set(_fehler "")
file(GLOB_RECURSE _dateien RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(_datei IN LISTS _dateien)
  _rang("${_datei}" _eigen)
  if(_eigen LESS 0)
    string(APPEND _fehler "  ${_datei}: belongs to no library\n")
    continue()
  endif()
  list(GET LIBS ${_eigen} _eigenName)
  file(STRINGS "${SRC}/${_datei}" _zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  foreach(_zeile IN LISTS _zeilen)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _ziel "${_zeile}")
    _rang("${_ziel}" _zielRang)
    if(_zielRang LESS 0)
      string(APPEND _fehler "  ${_datei}: includes \"${_ziel}\", which is in no library\n")
    elseif(_zielRang GREATER _eigen)
      list(GET LIBS ${_zielRang} _zielName)
      string(APPEND _fehler "  ${_datei} (${_eigenName}): includes \"${_ziel}\" of the higher library ${_zielName}\n")
    endif()
  endforeach()
endforeach()

if(_fehler)
  message(FATAL_ERROR "Upward or unknown includes (a lower library reaches a higher one through a hook):\n${_fehler}")
endif()
list(LENGTH _dateien _n)
message(STATUS "layering: ${_n} files, libraries in order: ${LIBS}")
