# What a source includes before its first line of code: the headers of
# other libraries (Qt's, the standard library's, ...) that the compiler has
# read in full before it reaches any declaration, definition or macro of
# ours, however the source and our headers it includes first lead there.
#
# The sanitizer build compiles each library source alone, and a source that
# opens with <QString> that way gets <QString> precompiled: the compiler
# then stands, at the source's first line of code, where it stands without
# the precompiled header, since it has read the same headers of Qt and the
# standard library and nothing of ours before it. A source that leaves out
# an include still fails. Anything this reading cannot follow ends the
# opening: a conditional, a macro of ours, a line of code, an include it
# cannot find among ours (a generated header), a continued line.
#
#   melvok_opening_headers(<source> <our include folder> <out>)
# sets <out> to the spellings of those headers as written (QString,
# QtCore/QString, vector, ...), in the order they were reached, and
# <out>_FILES to the files of ours it read.

# The spellings of an include that reach Qt's qstring.h directly.
set(MELVOK_QSTRING_SPELLINGS QString QtCore/QString qstring.h QtCore/qstring.h)

function(melvok_opening_headers source ours out)
  set_property(GLOBAL PROPERTY _melvok_eroeffnung_gelesen "")
  set_property(GLOBAL PROPERTY _melvok_eroeffnung_fremd "")
  _melvok_eroeffnung_datei("${source}" "${ours}" _weiter)
  get_property(_fremd GLOBAL PROPERTY _melvok_eroeffnung_fremd)
  get_property(_gelesen GLOBAL PROPERTY _melvok_eroeffnung_gelesen)
  set(${out} "${_fremd}" PARENT_SCOPE)
  set(${out}_FILES "${_gelesen}" PARENT_SCOPE)
endfunction()

# Reads one file of ours up to its first line of code. <weiter> is TRUE when
# the file ended without one (so the including file goes on), FALSE where
# the opening ends.
function(_melvok_eroeffnung_datei file ours weiter)
  set(${weiter} FALSE PARENT_SCOPE)
  get_property(_gelesen GLOBAL PROPERTY _melvok_eroeffnung_gelesen)
  if("${file}" IN_LIST _gelesen)
    # A second include of a header that is read once (#pragma once) reads
    # nothing; one without it would be read again, which is not followed.
    get_property(_einmal GLOBAL PROPERTY "_melvok_einmal_${file}")
    if(_einmal)
      set(${weiter} TRUE PARENT_SCOPE)
    endif()
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _melvok_eroeffnung_gelesen "${file}")
  get_filename_component(_ordner "${file}" DIRECTORY)
  # Our files open with a comment and their includes; 64 KiB reach past them.
  file(READ "${file}" _text LIMIT 65536)
  string(REPLACE "\r" "" _text "${_text}")
  set(_im_kommentar FALSE)
  while(NOT _text STREQUAL "")
    string(FIND "${_text}" "\n" _ende)
    if(_ende EQUAL -1)
      set(_zeile "${_text}")
      set(_text "")
    else()
      string(SUBSTRING "${_text}" 0 ${_ende} _zeile)
      math(EXPR _ende "${_ende} + 1")
      string(SUBSTRING "${_text}" ${_ende} -1 _text)
    endif()
    if(_zeile MATCHES "\\\\$")
      return()
    endif()
    # What is left of a comment that runs over several lines.
    while(TRUE)
      if(_im_kommentar)
        string(FIND "${_zeile}" "*/" _zu)
        if(_zu EQUAL -1)
          set(_zeile "")
          break()
        endif()
        math(EXPR _zu "${_zu} + 2")
        string(SUBSTRING "${_zeile}" ${_zu} -1 _zeile)
        set(_im_kommentar FALSE)
      endif()
      string(STRIP "${_zeile}" _zeile)
      if(_zeile MATCHES "^/\\*")
        string(SUBSTRING "${_zeile}" 2 -1 _zeile)
        set(_im_kommentar TRUE)
      else()
        break()
      endif()
    endwhile()
    if(_zeile STREQUAL "" OR _zeile MATCHES "^//")
      continue()
    endif()
    # A directive, with at most a line comment after it.
    if(_zeile MATCHES "^#[ \t]*pragma[ \t]+once[ \t]*(//.*)?$")
      set_property(GLOBAL PROPERTY "_melvok_einmal_${file}" TRUE)
      continue()
    endif()
    if(_zeile MATCHES "^#[ \t]*include[ \t]*\"([^\"]+)\"[ \t]*(//.*)?$")
      # Quoted: beside the including file first, then our include folder.
      set(_name "${CMAKE_MATCH_1}")
      set(_gefunden "")
      foreach(_d IN ITEMS "${_ordner}" "${ours}")
        if(EXISTS "${_d}/${_name}" AND NOT IS_DIRECTORY "${_d}/${_name}")
          get_filename_component(_gefunden "${_d}/${_name}" ABSOLUTE)
          break()
        endif()
      endforeach()
      if(_gefunden STREQUAL "")
        return()
      endif()
    elseif(_zeile MATCHES "^#[ \t]*include[ \t]*<([^>]+)>[ \t]*(//.*)?$")
      # Angle brackets: ours if our include folder has it, else another
      # library's, read by the compiler in full.
      set(_name "${CMAKE_MATCH_1}")
      set(_gefunden "")
      if(EXISTS "${ours}/${_name}" AND NOT IS_DIRECTORY "${ours}/${_name}")
        get_filename_component(_gefunden "${ours}/${_name}" ABSOLUTE)
      elseif(_name MATCHES "(^|/)(ui|moc|qrc)_")
        # Generated from our own forms and classes.
        return()
      else()
        set_property(GLOBAL APPEND PROPERTY _melvok_eroeffnung_fremd "${_name}")
        continue()
      endif()
    else()
      return()
    endif()
    _melvok_eroeffnung_datei("${_gefunden}" "${ours}" _drin_weiter)
    if(NOT _drin_weiter)
      return()
    endif()
  endwhile()
  # A file with no code at all (only includes) hands on to its includer.
  if(_im_kommentar)
    return()
  endif()
  set(${weiter} TRUE PARENT_SCOPE)
endfunction()
