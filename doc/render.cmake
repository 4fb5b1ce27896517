cmake_minimum_required(VERSION 3.25)
# cmake -DCMARK=... -DMODE=html|man -DIN=page.md -DOUT=file [-DTEMPLATE=page.html.in]
#       [-DNAME=program] -DVERSION=x -P render.cmake
# A page's first line is its title ("# Title"). For a man page the title line goes
# and every heading moves up a level, so that "## NAME" becomes a section.
file(READ ${IN} text)
string(REGEX MATCH "^# ([^\n]*)" title_line "${text}")
set(title "${CMAKE_MATCH_1}")
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})

if(MODE STREQUAL "html")
  execute_process(COMMAND ${CMARK} --unsafe -e table -e autolink -t html ${IN}
    OUTPUT_VARIABLE body RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmark-gfm failed on ${IN}")
  endif()
  file(READ ${TEMPLATE} page)
  string(REPLACE "@TITLE@" "${title}" page "${page}")
  string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
  string(REPLACE "@BODY@" "${body}" page "${page}")
  file(WRITE ${OUT} "${page}")
else()
  string(REGEX REPLACE "^# [^\n]*\n" "" text "${text}")
  string(REGEX REPLACE "\n#(#+ )" "\n\\1" text "${text}")
  # Links into the HTML manual mean nothing in a terminal: keep their text.
  string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\.html[^)]*\\)" "\\1" text "${text}")
  file(WRITE ${OUT}.md "${text}")
  execute_process(COMMAND ${CMARK} -e table -t man ${OUT}.md
    OUTPUT_VARIABLE body RESULT_VARIABLE status)
  file(REMOVE ${OUT}.md)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmark-gfm failed on ${IN}")
  endif()
  string(TOUPPER "${NAME}" upper)
  file(WRITE ${OUT} "'\\\" t\n.TH ${upper} 1 \"\" \"Moxtane ${VERSION}\" \"User Commands\"\n${body}")
endif()
