# cmake -DCHECKER=<check_layering.cmake> -DWORK=<scratch folder> -P check_layering_test.cmake
# Each case is one file with one include line in a tree of its own; the checker must pass it or
# refuse it, and a refusal must name the file.
set(cases
  # file | include line | expected
  "dialogs/page.cpp|#include \"document/page_notify.h\"|ok"
  "dialogs/page.cpp|#include \"app/view/velnor_view.h\"|refused"
  "dialogs/page.cpp|#include \"app/main_frame.h\"|refused"
  "dialogs/page.cpp|#include \"ordering/ui/order_page.h\"|refused"
  "dialogs/page.cpp|#include <wx/dialog.h>|ok"
  "dialogs/page.cpp|#include \"resources/strings.h\"|ok"
  "ordering/ui/sheet.cpp|#include \"dialogs/page.h\"|ok"
  "ordering/ui/sheet.cpp|#include \"app/view/velnor_view.h\"|refused"
  "app/main_frame.cpp|#include \"ordering/ui/sheet.h\"|ok"
  "app/view/scene.cpp|#include \"document/velnor_doc.h\"|ok"
  "app/view/scene.cpp|#include \"app/main_frame.h\"|refused"
  "app/view/scene.cpp|#include \"dialogs/page.h\"|refused"
  "app/view/scene.cpp|#include <wx/window.h>|refused"
  "document/velnor_doc.cpp|#include \"app/view/velnor_view.h\"|refused"
  "document/velnor_doc.cpp|#include \"ordering/order.h\"|ok"
  "ordering/order.cpp|#include \"document/velnor_doc.h\"|refused"
  "shapes/my_rect.cpp|#include \"ordering/order.h\"|refused"
  "core/shape.h|#include \"shapes/my_rect.h\"|refused"
  "core/shape.h|  #  include \"shapes/my_rect.h\"|refused"
  "core/shape.h|// #include \"shapes/my_rect.h\"|ok"
  "core/shape.h|#include \"shape_list.h\"|ok"
  "core/shape.h|#include <GL/glx.h>|refused"
  "core/shape.h|#include <GL/gl.h>|ok"
  "platform/archive.h|#include \"core/geometry.h\"|refused"
  "platform/archive.h|#include <X11/Xlib.h>|refused"
  "resources/menus.h|#include \"platform/compat.h\"|refused"
)

set(failures "")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  set(root ${WORK}/case${n}/src)
  file(REMOVE_RECURSE ${WORK}/case${n})
  file(WRITE ${root}/${file} "// case\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${root} -P ${CHECKER} RESULT_VARIABLE rc ERROR_VARIABLE err
                  OUTPUT_QUIET)
  if(rc EQUAL 0)
    set(got ok)
  else()
    set(got refused)
  endif()
  if(NOT got STREQUAL expected)
    list(APPEND failures "${file} with '${line}': ${got}, expected ${expected}\n${err}")
  elseif(got STREQUAL "refused" AND NOT err MATCHES "src/${file}: includes")
    list(APPEND failures "${file} with '${line}': refused without naming the file and include:\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()

# The tree as it is keeps the layering.
get_filename_component(src ${CHECKER}/../../src ABSOLUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${CHECKER} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the source tree breaks the layering:\n${err}")
endif()
