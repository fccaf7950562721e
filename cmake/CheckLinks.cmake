# Link check, run as a test: the shared libraries an executable loads (as
# the dynamic loader resolves them, dependencies of dependencies included)
# hold none of the FORBIDDEN names. A name matches a library file
# "lib<name>.so..." exactly, so "zip" is libzip and not zlib's libz.
#   cmake -DEXE=<executable> "-DFORBIDDEN=Qt6Widgets,curl,zip" -P CheckLinks.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXE OR NOT FORBIDDEN)
  message(FATAL_ERROR "CheckLinks: EXE and FORBIDDEN are required")
endif()
if(NOT EXISTS "${EXE}")
  message(FATAL_ERROR "CheckLinks: ${EXE} does not exist")
endif()

execute_process(COMMAND ldd "${EXE}" OUTPUT_VARIABLE _ausgabe ERROR_VARIABLE _fehlerText
                RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "CheckLinks: ldd ${EXE} failed (${_rc}): ${_fehlerText}")
endif()

# One loaded library per line: "libX.so.N => /path (0x...)" or "/path (0x...)".
string(REPLACE "\n" ";" _zeilen "${_ausgabe}")
set(_geladen "")
foreach(_zeile IN LISTS _zeilen)
  string(STRIP "${_zeile}" _zeile)
  if(_zeile MATCHES "not found")
    message(FATAL_ERROR "CheckLinks: ${EXE}: ${_zeile}")
  endif()
  if(_zeile MATCHES "^([^ \t]+)")
    get_filename_component(_name "${CMAKE_MATCH_1}" NAME)
    list(APPEND _geladen "${_name}")
  endif()
endforeach()

string(REPLACE "," ";" _verboten "${FORBIDDEN}")
set(_treffer "")
foreach(_name IN LISTS _geladen)
  foreach(_v IN LISTS _verboten)
    if(_name MATCHES "^lib${_v}\\.so")
      list(APPEND _treffer "${_name}")
    endif()
  endforeach()
endforeach()

if(_treffer)
  list(JOIN _treffer ", " _treffer)
  message(FATAL_ERROR "CheckLinks: ${EXE} loads ${_treffer}")
endif()
list(LENGTH _geladen _n)
message(STATUS "links: ${EXE} loads ${_n} libraries, none of: ${FORBIDDEN}")
