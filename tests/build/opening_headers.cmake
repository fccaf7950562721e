# Checks what cmake/OpeningHeaders.cmake reads as a source's opening: each
# case writes a small tree of our files and names the foreign headers it
# expects before the first line of code, in order ("-" for none).
#   cmake -DWORK=<scratch folder> -P opening_headers.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/OpeningHeaders.cmake")
if(NOT WORK)
  message(FATAL_ERROR "opening_headers: WORK is required")
endif()

set(_nr 0)
# melvok_fall(<expected> <file> <text> [<file> <text> ...]): the first file
# is the source; "|" in a text stands for a line break (a text holds no
# semicolon: it would split the list of arguments).
function(melvok_fall erwartet)
  math(EXPR _nr "${_nr} + 1")
  set(_nr ${_nr} PARENT_SCOPE)
  set(_wurzel "${WORK}/fall${_nr}")
  file(REMOVE_RECURSE "${_wurzel}")
  set(_quelle "")
  set(_paare ${ARGN})
  while(_paare)
    list(POP_FRONT _paare _name _text)
    string(REPLACE "|" "\n" _text "${_text}")
    file(WRITE "${_wurzel}/${_name}" "${_text}\n")
    if(_quelle STREQUAL "")
      set(_quelle "${_wurzel}/${_name}")
    endif()
  endwhile()
  melvok_opening_headers("${_quelle}" "${_wurzel}" _kopf)
  if(_kopf STREQUAL "")
    set(_kopf "-")
  endif()
  if(NOT _kopf STREQUAL erwartet)
    message(SEND_ERROR "case ${_nr}: expected '${erwartet}', read '${_kopf}'")
  endif()
endfunction()

# Comments, a header of ours that opens with foreign headers, and the code
# after them.
melvok_fall("QString;vector"
  a.cpp "// A source.|/* over|   two lines */|#include \"a.h\"|int f() { return 1 }"
  a.h "#pragma once|#include <QString>  // the text type|#include <vector>|class A {}|#include <QHash>")
# A line of code, a macro or a conditional of ours ends the opening.
melvok_fall("-"
  a.cpp "#include \"a.h\"|#include <QString>"
  a.h "#pragma once|class A|#include <QString>")
melvok_fall("cstdint"
  a.cpp "#include <cstdint>|#define QT_NO_CAST_FROM_ASCII|#include <QString>")
melvok_fall("-"
  a.cpp "#ifdef X|#include <QString>|#endif")
melvok_fall("-"
  a.cpp "#include <QString> /* a comment after it */")
# An include written in a comment is not read.
melvok_fall("vector"
  a.cpp "/*|#include <QString>|*/|#include <vector>|int x")
# A header of ours with includes only hands on to the file that included it;
# our headers are found beside the includer or in our include folder, with
# quotes or angle brackets.
melvok_fall("vector;QString;map"
  sub/a.cpp "#include \"b.h\"|#include <core/c.h>|#include <map>"
  sub/b.h "#pragma once|#include <vector>"
  core/c.h "#pragma once|#include <QString>")
# A header read once is skipped the second time; one without #pragma once
# would be read again and ends the opening.
melvok_fall("vector;QString"
  a.cpp "#include \"b.h\"|#include \"b.h\"|#include <QString>"
  b.h "#pragma once|#include <vector>")
melvok_fall("vector"
  a.cpp "#include \"b.h\"|#include \"b.h\"|#include <QString>"
  b.h "#include <vector>")
# A generated header (not found among ours, or named like moc's, uic's or
# rcc's output) and a continued line end it.
melvok_fall("-"
  a.cpp "#include \"ui_dialog.h\"|#include <QString>")
melvok_fall("-"
  a.cpp "#include <ui_dialog.h>|#include <QString>")
melvok_fall("-"
  a.cpp "#include \\|<QString>")
# A comment left open at the end of a header does not end in the includer.
melvok_fall("-"
  a.cpp "#include \"b.h\"|#include <QString>"
  b.h "#pragma once|/* open")
