# Layering check, run as a test: every #include "..." and #include <...> of
# a library's source that names a file below src/ names a header of the
# same library or of one it links to (directly or through the libraries it
# links). Paths are taken relative to src/ or to the including file's
# folder and normalised ("..", "."), so no spelling slips past. The link
# lists come from src/CMakeLists.txt (each library's DEPS), so a library
# added there is checked from then on.
# CORE_ONLY names the libraries built on Qt Core alone (comma-separated):
# each of them may link only libraries of that list, so none reaches the
# services and the GUI, network and archive libraries behind them.
#   cmake -DSRC=<src folder> "-DLINKS=core=|storage=core|settings=storage|..."
#         "-DCORE_ONLY=core,storage" -P CheckLayering.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SRC OR NOT LINKS)
  message(FATAL_ERROR "CheckLayering: SRC and LINKS are required")
endif()

# The libraries' folders and their direct links.
string(REPLACE "|" ";" _eintraege "${LINKS}")
set(_libs "")
foreach(_e IN LISTS _eintraege)
  string(REGEX REPLACE "=.*$" "" _lib "${_e}")
  string(REGEX REPLACE "^[^=]*=" "" _deps "${_e}")
  string(REPLACE "," ";" _deps "${_deps}")
  string(MAKE_C_IDENTIFIER "${_lib}" _id)
  set(_direkt_${_id} "${_deps}")
  list(APPEND _libs "${_lib}")
endforeach()

# What each library may include: itself and everything it links, through
# the links of its links.
foreach(_lib IN LISTS _libs)
  string(MAKE_C_IDENTIFIER "${_lib}" _id)
  set(_erlaubt "${_lib}")
  set(_offen ${_direkt_${_id}})
  while(_offen)
    list(POP_FRONT _offen _d)
    if(NOT _d IN_LIST _libs)
      message(FATAL_ERROR "CheckLayering: ${_lib} links to ${_d}, which is no library folder")
    endif()
    if(NOT _d IN_LIST _erlaubt)
      list(APPEND _erlaubt "${_d}")
      string(MAKE_C_IDENTIFIER "${_d}" _did)
      list(APPEND _offen ${_direkt_${_did}})
    endif()
  endwhile()
  set(_erlaubt_${_id} "${_erlaubt}")
endforeach()

set(_fehler "")
string(REPLACE "," ";" _nurCore "${CORE_ONLY}")
foreach(_lib IN LISTS _nurCore)
  if(NOT _lib IN_LIST _libs)
    string(APPEND _fehler "  ${_lib}: named as a Qt Core library, but there is no such library\n")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${_lib}" _id)
  foreach(_d IN LISTS _erlaubt_${_id})
    if(NOT _d IN_LIST _nurCore)
      string(APPEND _fehler "  ${_lib} (Qt Core only) links to ${_d}, directly or through the libraries it links\n")
    endif()
  endforeach()
endforeach()

# The library a path below src/ belongs to: the longest library folder that
# is a prefix of it; empty for none.
function(_bibliothek pfad out)
  set(_best "")
  set(_bestlen 0)
  foreach(_lib IN LISTS _libs)
    string(LENGTH "${_lib}/" _len)
    string(SUBSTRING "${pfad}" 0 ${_len} _kopf)
    if(_kopf STREQUAL "${_lib}/" AND _len GREATER _bestlen)
      set(_best "${_lib}")
      set(_bestlen ${_len})
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _dateien RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(_datei IN LISTS _dateien)
  _bibliothek("${_datei}" _eigen)
  if(NOT _eigen)
    string(APPEND _fehler "  ${_datei}: belongs to no library\n")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${_eigen}" _eid)
  get_filename_component(_ordner "${_datei}" DIRECTORY)
  file(STRINGS "${SRC}/${_datei}" _zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(_zeile IN LISTS _zeilen)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" _ziel "${_zeile}")
    # The file it names: below src/ as written, or beside the including
    # file (quoted only); anything else is a system or Qt header.
    set(_pfad "")
    cmake_path(SET _kandidat NORMALIZE "${SRC}/${_ziel}")
    if(EXISTS "${_kandidat}")
      set(_pfad "${_kandidat}")
    elseif(_zeile MATCHES "\"")
      cmake_path(SET _kandidat NORMALIZE "${SRC}/${_ordner}/${_ziel}")
      if(EXISTS "${_kandidat}")
        set(_pfad "${_kandidat}")
      endif()
    endif()
    if(NOT _pfad)
      if(_ziel MATCHES "\\.\\.")
        string(APPEND _fehler "  ${_datei}: includes \"${_ziel}\", which names no file below src\n")
      endif()
      continue()
    endif()
    cmake_path(IS_PREFIX SRC "${_pfad}" NORMALIZE _unterSrc)
    if(NOT _unterSrc)
      string(APPEND _fehler "  ${_datei}: includes \"${_ziel}\", outside src\n")
      continue()
    endif()
    file(RELATIVE_PATH _rel "${SRC}" "${_pfad}")
    _bibliothek("${_rel}" _zielLib)
    if(NOT _zielLib)
      string(APPEND _fehler "  ${_datei}: includes \"${_ziel}\" (${_rel}), which is in no library\n")
    elseif(NOT _zielLib IN_LIST _erlaubt_${_eid})
      string(APPEND _fehler
             "  ${_datei} (${_eigen}): includes \"${_ziel}\" of ${_zielLib}, which ${_eigen} does not link to\n")
    endif()
  endforeach()
endforeach()

if(_fehler)
  message(FATAL_ERROR
          "Links or includes outside a library's layer (a lower library reaches a higher one through a hook):\n${_fehler}")
endif()
list(LENGTH _dateien _n)
message(STATUS "layering: ${_n} files, libraries and their links: ${LINKS}; on Qt Core alone: ${CORE_ONLY}")
