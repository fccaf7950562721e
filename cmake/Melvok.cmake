# Shared build rules. Each subsystem folder under src/ is one static library
# whose sources are every .cpp/.h below it, except folders that are libraries
# of their own (src/ui/forms inside src/ui, for instance).

set(MELVOK_WARNINGS -Wall -Wextra)

# One unity batch per library and per test executable (0: no limit), not
# CMake's 8 sources: a batch parses the Qt and standard headers and
# generates their inline code once for all of its sources. Batches of 24
# took 28 % less compiler time than 8 for the libraries and 12 % less for
# the tests; one batch a target, against 24, made the whole plain build
# take 527 against 579 s of CPU on eight cores (four libraries and two test
# executables had had two batches), and the largest batch,
# melvok_contestlog's 47 sources at -O2, takes about 27 s to rebuild.
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 0)
endif()
# The tests' fixtures live in anonymous namespaces; in a unity build GCC then
# warns about every TEST_F class, which says nothing about our code. Clang
# (the sanitizer build of scripts/test) has no such warning.
set(MELVOK_TEST_WARNINGS ${MELVOK_WARNINGS} $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The compile-time checks of the record layouts and of the settings'
  # names walk their tables in more steps than clang allows a constant
  # evaluation by default (about a million); GCC's limit is far higher.
  add_compile_options(-fconstexpr-steps=100000000)
endif()

# For a folder whose code has no QObject class of its own (no Q_OBJECT) and
# no form from Designer: moc and uic would have nothing to do there, and
# their step per target costs build time all the same.
macro(melvok_ohne_moc)
  set(CMAKE_AUTOMOC OFF)
  set(CMAKE_AUTOUIC OFF)
endmacro()

# Precompiled headers for the test executables and the benchmarks:
# GoogleTest (Google Benchmark) and the standard and Qt headers most of
# them include, parsed once per group of executables compiled with the
# same flags instead of once per unity batch (per benchmark). The tests of
# the libraries on Qt Core alone get a header of Qt Core and the standard
# library only, so no Gui or Widgets name reaches them through it. The
# libraries' batches have none: with their optimisation and full debug
# information, loading the header (some 190 MB) took as long as the few
# headers each batch parses itself. The own-compile proof
# (scripts/nounity-check, and the sanitizer build's libraries) has none but
# <QString> where a source opens with it (melvok_qstring_vorweg below): a
# header a source forgets to include must not come in through a
# precompiled one.
option(MELVOK_PCH "Precompile the common standard, Qt and test headers of the tests and benchmarks" ON)
# Compile each library source on its own: no unity batch (the sanitizer
# build of scripts/test, which so proves that every source compiles alone).
option(MELVOK_LIBS_ALONE "Compile each library source alone (no unity batch)" OFF)
set(MELVOK_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstring> <functional>
    <map> <memory> <optional> <string> <utility> <vector>)
set(MELVOK_PCH_QTCORE <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QObject> <QPointer> <QString> <QStringList> <QTemporaryDir> <QTimer>)
set(MELVOK_PCH_QTWIDGETS <QApplication> <QFontMetrics> <QKeyEvent> <QLabel> <QMenu>
    <QPainter> <QWidget>)
set(MELVOK_PCH_TEST_CORE ${MELVOK_PCH_STD} ${MELVOK_PCH_QTCORE} <gtest/gtest.h>)
set(MELVOK_PCH_TEST_WIDGETS ${MELVOK_PCH_TEST_CORE} ${MELVOK_PCH_QTWIDGETS})
set(MELVOK_PCH_BENCH ${MELVOK_PCH_STD} ${MELVOK_PCH_QTCORE} ${MELVOK_PCH_QTWIDGETS}
    <benchmark/benchmark.h>)

# Gives the test executable or benchmark the precompiled header of its
# group (TEST_CORE, TEST_WIDGETS or BENCH). A small target of the group's
# own builds it with the group's flags, and every member reuses it: GCC takes
# a precompiled header only where the flags that shape it agree
# (optimisation, debug information, -fPIC; -Winvalid-pch says when not),
# and a real test as its builder would hold the whole group back until
# that test is linked.
function(melvok_pch target group)
  if(NOT MELVOK_PCH OR MELVOK_SYNTAX_ONLY)
    return()
  endif()
  string(TOLOWER "melvok_pch_${group}" _geber)
  if(NOT TARGET ${_geber})
    set(_quelle "${PROJECT_BINARY_DIR}/${_geber}.cpp")
    file(WRITE "${_quelle}" "// Builds the precompiled header of its group.\n")
    add_library(${_geber} STATIC EXCLUDE_FROM_ALL "${_quelle}")
    if(group STREQUAL "BENCH")
      # The benchmarks' own flags (bench/CMakeLists.txt).
      target_compile_options(${_geber} PRIVATE ${MELVOK_WARNINGS} -g1)
      target_link_libraries(${_geber} PRIVATE benchmark::benchmark Qt6::Widgets)
    else()
      separate_arguments(_extra UNIX_COMMAND "${MELVOK_TEST_COMPILE_OPTIONS}")
      target_compile_options(${_geber} PRIVATE ${MELVOK_TEST_WARNINGS} ${_extra})
      target_link_libraries(${_geber} PRIVATE GTest::gtest)
    endif()
    if(group STREQUAL "TEST_CORE")
      target_link_libraries(${_geber} PRIVATE Qt6::Core)
    else()
      target_link_libraries(${_geber} PRIVATE Qt6::Widgets)
    endif()
    set_target_properties(${_geber} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    target_precompile_headers(${_geber} PRIVATE ${MELVOK_PCH_${group}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_geber})
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/OpeningHeaders.cmake")

# Each library source compiled alone parses Qt's <QString> and what it
# brings (some 70,000 lines under C++20) for about half of its time. A
# source that has read <QString> before its first line of code of ours
# (cmake/OpeningHeaders.cmake) stands there the same with <QString>
# precompiled, so it gets it; every other source parses all alone. The
# precompiled header is the library's own, with its flags and definitions.
function(melvok_qstring_vorweg name sources)
  if(NOT MELVOK_PCH OR MELVOK_SYNTAX_ONLY)
    return()
  endif()
  set(_mit "")
  set(_ohne "")
  set(_gelesen "")
  foreach(_q IN LISTS sources)
    if(NOT _q MATCHES "\\.cpp$")
      continue()
    endif()
    melvok_opening_headers("${_q}" "${PROJECT_SOURCE_DIR}/src" _kopf)
    list(APPEND _gelesen ${_kopf_FILES})
    set(_qstring FALSE)
    foreach(_s IN LISTS MELVOK_QSTRING_SPELLINGS)
      if(_s IN_LIST _kopf)
        set(_qstring TRUE)
      endif()
    endforeach()
    if(_qstring)
      list(APPEND _mit "${_q}")
    else()
      list(APPEND _ohne "${_q}")
    endif()
  endforeach()
  # A changed include decides anew.
  list(REMOVE_DUPLICATES _gelesen)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_gelesen})
  if(NOT _mit)
    return()
  endif()
  target_precompile_headers(${name} PRIVATE <QString>)
  # The library's other sources compile without it (moc's and rcc's
  # output, added later, is not ours to prove and keeps it).
  get_target_property(_alle ${name} SOURCES)
  foreach(_q IN LISTS _alle)
    if(NOT _q IN_LIST _mit)
      set_source_files_properties("${_q}" TARGET_DIRECTORY ${name}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  list(LENGTH _mit _n)
  list(LENGTH _ohne _m)
  math(EXPR _m "${_n} + ${_m}")
  message(STATUS "${name}: ${_n} of ${_m} sources open with <QString>, precompiled for them")
endfunction()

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
  if(MELVOK_LIBS_ALONE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    melvok_qstring_vorweg(${name} "${_src}")
  endif()
  # Resource lists at the top of the folder are compiled into the library
  # (its code registers them with Q_INIT_RESOURCE).
  file(GLOB _qrc CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.qrc")
  if(_qrc)
    set_target_properties(${name} PROPERTIES AUTORCC ON)
    target_sources(${name} PRIVATE ${_qrc})
  endif()
endfunction()

# Options for the test executables' own sources only, after the build
# type's: the test command builds them without optimisation (-O0) in both
# its builds (see scripts/test), as the tests' code is much of what is
# compiled and little of what runs.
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
  separate_arguments(_extra UNIX_COMMAND "${MELVOK_TEST_COMPILE_OPTIONS}")
  target_compile_options(${name} PRIVATE ${MELVOK_TEST_WARNINGS} ${_extra})
  target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_DEPS})
  if(ARG_MAIN STREQUAL "melvok_testmain_core")
    melvok_pch(${name} TEST_CORE)
  else()
    melvok_pch(${name} TEST_WIDGETS)
  endif()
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
