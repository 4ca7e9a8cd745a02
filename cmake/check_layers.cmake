# Checks that every layer includes only what it may use: the core takes values and returns values,
# with neither the desktop nor Qt, and the arrows between the layers point one way.
#   cmake -DROOT=<source folder> -P check_layers.cmake
# Each folder's own files, tests and testing/ folders included, may include the headers of the
# folders listed for it; only the window and its desktop services may include Qt or link it, so
# that the command line builds without Qt.
cmake_minimum_required(VERSION 3.25)
set(uses_text text)
set(uses_regex regex text)
set(uses_localise localise regex text)
set(uses_source_code source_code localise regex text)
set(uses_checks checks source_code localise regex text)
# The proposals need only the text; their tests and testing/ build mod updates from localise's
# generated and real mods.
set(uses_proposals proposals localise regex text)
# The translators' editors' file needs the list and the extraction.
set(uses_po po localise regex text)
set(core checks proposals po source_code localise regex text)
set(uses_files files text)
set(uses_workflow workflow files ${core})
set(uses_cli cli workflow files ${core})
set(uses_desktop desktop files text)
set(uses_app app cli desktop workflow files ${core})
set(qt_layers desktop app)
set(layers text regex localise source_code checks proposals po files workflow cli desktop app)

set(faults "")
foreach(layer IN LISTS layers)
  if(NOT layer IN_LIST qt_layers)
    file(STRINGS ${ROOT}/${layer}/CMakeLists.txt links REGEX "Qt6::|find_package\\(Qt")
    foreach(link IN LISTS links)
      list(APPEND faults "${layer}/CMakeLists.txt: ${layer}/ may not use Qt: ${link}")
    endforeach()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header
                           "${include}")
      if(header MATCHES "^([a-z_]+)/")
        set(folder ${CMAKE_MATCH_1})
        if(folder IN_LIST layers AND NOT folder IN_LIST uses_${layer})
          list(APPEND faults "${source}: ${layer}/ may not include ${header}")
        endif()
      elseif(header MATCHES "^Q[A-Za-z]*(/|$)" AND NOT layer IN_LIST qt_layers)
        list(APPEND faults "${source}: ${layer}/ may not include Qt's ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layers:\n${text}")
endif()
