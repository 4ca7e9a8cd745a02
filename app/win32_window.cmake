# The window on Windows: Win32's own controls, built from the layout, in zantrel.exe, a
# GUI-subsystem program that Explorer and shortcuts start, beside the command line's zantrel.com.
add_library(zantrel_win32_window STATIC win32_main_window.cpp)
add_library(zantrel::win32_window ALIAS zantrel_win32_window)
target_include_directories(zantrel_win32_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zantrel_win32_window PUBLIC zantrel::window_commands zantrel::win32_desktop
                                                  comctl32 ole32)

# The icon (scripts/make-windows-icon.sh makes it from the Linux icon art), the manifest and the
# version, from a UTF-8 .rc. The resources are an object library of their own, since the
# compiler's warning flags that every C++ target takes mean nothing to windres.
enable_language(RC)
set(ZANTREL_WINDOWS_ICON ${CMAKE_CURRENT_SOURCE_DIR}/zantrel-windows.ico)
set(ZANTREL_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/zantrel.exe.manifest)
configure_file(zantrel.rc.in zantrel.rc @ONLY)
add_library(zantrel_resources OBJECT ${CMAKE_CURRENT_BINARY_DIR}/zantrel.rc)
target_compile_options(zantrel_resources PRIVATE "SHELL:-c 65001")
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/zantrel.rc PROPERTIES OBJECT_DEPENDS
                            "${ZANTREL_WINDOWS_ICON};${ZANTREL_MANIFEST}")

add_executable(zantrel_window_program WIN32 win32_main.cpp $<TARGET_OBJECTS:zantrel_resources>)
set_target_properties(zantrel_window_program PROPERTIES OUTPUT_NAME zantrel)
# wWinMain, with its arguments in UTF-16.
target_link_options(zantrel_window_program PRIVATE -municode)
target_link_libraries(zantrel_window_program PRIVATE zantrel::win32_window)

# The package for users: zantrel-VERSION-windows-x64.zip, one folder with both programs, a short
# guide in Chinese and the licences of what is linked in. Its names are UTF-8, with the zip's
# UTF-8 flag, which the archiver sets only in a UTF-8 locale.
set(package zantrel-${PROJECT_VERSION})
set(package_zip ${PROJECT_BINARY_DIR}/${package}-windows-x64.zip)
set(package_dir ${PROJECT_BINARY_DIR}/package)
set(licences ${ZANTREL_PCRE2_SOURCE_DIR}/LICENCE
             /usr/share/doc/g++-mingw-w64-x86-64-posix/copyright
             /usr/share/doc/mingw-w64-common/copyright)
add_custom_command(
  OUTPUT ${package_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/${package}/licences
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zantrel_window_program> $<TARGET_FILE:zantrel>
          ${CMAKE_CURRENT_SOURCE_DIR}/使用说明.txt ${package_dir}/${package}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZANTREL_PCRE2_SOURCE_DIR}/LICENCE
          ${package_dir}/${package}/licences/PCRE2.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/g++-mingw-w64-x86-64-posix/copyright
          ${package_dir}/${package}/licences/GCC-runtime-library-exception.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/mingw-w64-common/copyright
          ${package_dir}/${package}/licences/MinGW-w64-runtime.txt
  # The folder is made anew above, so the archive is made from inside it only once it stands.
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_dir} ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
          ${CMAKE_COMMAND} -E tar cf ${package_zip} --format=zip ${package}
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  DEPENDS zantrel_window_program zantrel ${CMAKE_CURRENT_SOURCE_DIR}/使用说明.txt ${licences}
  VERBATIM)
add_custom_target(zantrel_package ALL DEPENDS ${package_zip})

if(NOT BUILD_TESTING)
  return()
endif()

# The window under Wine, in the code page of a Chinese Windows and of a Western one.
add_executable(win32_main_window_test win32_main_window_test.cpp)
target_link_libraries(win32_main_window_test PRIVATE zantrel::win32_window zantrel::files
                      zantrel::workflow GTest::gtest GTest::gtest_main zantrel::options)
foreach(codePage 936 1252)
  if(codePage EQUAL 936)
    set(locale zh_CN.UTF-8)
  else()
    set(locale en_US.UTF-8)
  endif()
  add_test(NAME win32_window_cp${codePage}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/testing/wine_window_test.sh
                   ${PROJECT_BINARY_DIR}/wine-window-${codePage} ${locale}
                   $<TARGET_FILE:win32_main_window_test>)
  # Both write the result file beside the one test program, so they take turns.
  set_tests_properties(win32_window_cp${codePage} PROPERTIES TIMEOUT 300
                                                             RESOURCE_LOCK win32_window_folder)
endforeach()
# And scaled, at 120 DPI.
add_test(NAME win32_window_dpi120
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/testing/wine_window_test.sh
                 ${PROJECT_BINARY_DIR}/wine-window-dpi120 zh_CN.UTF-8
                 $<TARGET_FILE:win32_main_window_test>
                 --gtest_filter=*StartsWithTheLayoutsCaptionSizeAndControls*)
set_tests_properties(win32_window_dpi120 PROPERTIES TIMEOUT 300 ENVIRONMENT LOGPIXELS=120)

# The package's names and flags, as unzip and Explorer read them.
add_test(NAME windows_package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/testing/windows_package_test.sh
                                      ${package_zip} ${package})
