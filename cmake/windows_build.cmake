# What the Windows build takes from elsewhere than the Linux one, cross-built with MinGW and run
# under Wine: PCRE2 from Debian's source package, GoogleTest from its source, and Wine itself as
# the tests' emulator, in a Wine prefix of the build's own.

# PCRE2's 16-bit library with JIT, static, from the source scripts/fetch-pcre2-source.sh fetches
# (the version the Linux build links). Configuring fetches it when it is missing.
set(ZANTREL_PCRE2_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build-deps/pcre2/source"
    CACHE PATH "PCRE2's source for the Windows build (scripts/fetch-pcre2-source.sh fetches it)")
if(NOT EXISTS "${ZANTREL_PCRE2_SOURCE_DIR}/CMakeLists.txt")
  get_filename_component(pcre2_fetch_dir "${ZANTREL_PCRE2_SOURCE_DIR}" DIRECTORY)
  message(STATUS "Fetching PCRE2's source: scripts/fetch-pcre2-source.sh ${pcre2_fetch_dir}")
  execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/fetch-pcre2-source.sh"
                          "${pcre2_fetch_dir}" RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0 OR NOT EXISTS "${ZANTREL_PCRE2_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No PCRE2 source in ${ZANTREL_PCRE2_SOURCE_DIR}: run "
                        "scripts/fetch-pcre2-source.sh ${pcre2_fetch_dir}")
  endif()
endif()
file(READ "${ZANTREL_PCRE2_SOURCE_DIR}/.debian-version" pcre2_version)
string(STRIP "${pcre2_version}" pcre2_version)
message(STATUS "PCRE2 from Debian's source ${pcre2_version}")

include(ExternalProject)
set(pcre2_dir ${PROJECT_BINARY_DIR}/pcre2)
set(pcre2_library ${pcre2_dir}/lib/libpcre2-16.a)
ExternalProject_Add(
  pcre2_build
  SOURCE_DIR ${ZANTREL_PCRE2_SOURCE_DIR}
  PREFIX ${pcre2_dir}
  INSTALL_DIR ${pcre2_dir}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON
             -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_SUPPORT_JIT=ON
             -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
             -DPCRE2_SHOW_REPORT=OFF
  BUILD_BYPRODUCTS ${pcre2_library})
file(MAKE_DIRECTORY ${pcre2_dir}/include)
add_library(zantrel_pcre2 STATIC IMPORTED GLOBAL)
set_target_properties(zantrel_pcre2 PROPERTIES IMPORTED_LOCATION ${pcre2_library}
                      INTERFACE_INCLUDE_DIRECTORIES ${pcre2_dir}/include
                      INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
add_dependencies(zantrel_pcre2 pcre2_build)
add_library(zantrel::pcre2 ALIAS zantrel_pcre2)

# What the build runs (the tests, and programs run at build time) runs under Wine in a prefix of
# the build's own, made once at build time: the first start in a fresh prefix takes seconds, and
# programs that start together in one would race to make it. What runs under Wine depends on the
# target wine_prefix. Without Mono and Gecko, which nothing here needs and Wine would offer to
# install.
find_program(ZANTREL_WINE wine REQUIRED)
find_program(ZANTREL_WINESERVER wineserver REQUIRED)
set(ZANTREL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# Wine names Unix files in the locale's character set, so the locales the tests name must exist,
# or a Chinese file name cannot be made: they are made in the build tree (LOCPATH), as most systems
# have neither.
set(ZANTREL_WINE_LOCALES ${PROJECT_BINARY_DIR}/locales)
set(ZANTREL_WINE_ENV WINEPREFIX=${ZANTREL_WINE_PREFIX} WINEDEBUG=-all
                     "WINEDLLOVERRIDES=mscoree,mshtml=" LOCPATH=${ZANTREL_WINE_LOCALES})
set(CMAKE_CROSSCOMPILING_EMULATOR env ${ZANTREL_WINE_ENV} ${ZANTREL_WINE})
add_custom_command(
  OUTPUT ${ZANTREL_WINE_PREFIX}/system.reg
  COMMAND env ${ZANTREL_WINE_ENV} ${ZANTREL_WINE} wineboot --init
  COMMAND env ${ZANTREL_WINE_ENV} ${ZANTREL_WINESERVER} --wait
  COMMENT "Making the build's Wine prefix" VERBATIM)
add_custom_command(
  OUTPUT ${ZANTREL_WINE_LOCALES}/zh_CN.UTF-8/LC_CTYPE ${ZANTREL_WINE_LOCALES}/en_US.UTF-8/LC_CTYPE
  COMMAND mkdir -p ${ZANTREL_WINE_LOCALES}
  COMMAND localedef -i zh_CN -f UTF-8 ${ZANTREL_WINE_LOCALES}/zh_CN.UTF-8
  COMMAND localedef -i en_US -f UTF-8 ${ZANTREL_WINE_LOCALES}/en_US.UTF-8
  COMMENT "Making the locales Wine runs the tests in" VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${ZANTREL_WINE_PREFIX}/system.reg
                                          ${ZANTREL_WINE_LOCALES}/zh_CN.UTF-8/LC_CTYPE
                                          ${ZANTREL_WINE_LOCALES}/en_US.UTF-8/LC_CTYPE)

# GoogleTest from the source libgtest-dev installs, built with the same compiler.
if(BUILD_TESTING)
  set(INSTALL_GTEST OFF)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
