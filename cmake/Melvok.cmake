# Shared build rules. Each subsystem folder under src/ is one static library
# whose sources are every .cpp/.h below it, except folders that are libraries
# of their own (src/ui/forms inside src/ui, for instance).

set(MELVOK_WARNINGS -Wall -Wextra)

function(melvok_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "/${_ex}/")
  endforeach()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${MELVOK_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # The folder below src/ (and below tests/) that the library stands for.
  set_target_properties(${name} PROPERTIES MELVOK_FOLDER "${folder}")
  # Resource lists at the top of the folder are compiled into the library
  # (its code registers them with Q_INIT_RESOURCE).
  file(GLOB _qrc CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.qrc")
  if(_qrc)
    set_target_properties(${name} PROPERTIES AUTORCC ON)
    target_sources(${name} PRIVATE ${_qrc})
  endif()
endfunction()

# Options for the test executables' own sources only, after the build
# type's: the test command builds them with line tables only (-g1), and
# without optimisation in its sanitizer build (see scripts/test), where the
# tests' code is most of what is compiled and little of what runs.
set(MELVOK_TEST_COMPILE_OPTIONS "" CACHE STRING
    "Compile options added to the test executables' own sources")

# One test executable per subsystem: every .cpp below tests/<folder>.
# MAIN names the library with main() (default melvok_testmain).
# SHARDS n registers it as n CTest entries, each running every n-th test
# case (GoogleTest's sharding), so that a long suite runs on several cores
# and no single entry holds up the run on a small machine.
function(melvok_test name folder)
  cmake_parse_arguments(ARG "" "SHARDS;MAIN" "DEPS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN melvok_testmain)
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  # Test fixtures live in anonymous namespaces; in a unity build GCC then
  # warns about every TEST_F class, which says nothing about our code.
  separate_arguments(_extra UNIX_COMMAND "${MELVOK_TEST_COMPILE_OPTIONS}")
  target_compile_options(${name} PRIVATE ${MELVOK_WARNINGS} -Wno-subobject-linkage ${_extra})
  target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
      MELVOK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
      MELVOK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  math(EXPR _last "${ARG_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    math(EXPR _nr "${_i} + 1")
    add_test(NAME ${name}_${_nr}of${ARG_SHARDS} COMMAND ${name})
    set_tests_properties(${name}_${_nr}of${ARG_SHARDS} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()
