# The Windows program, cross-built from Debian with MinGW-w64 and the Qt made by
# packaging/build-qt-windows:
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DDROBINEK_QT_WINDOWS=$HOME/.cache/drobinekplus/qt-6.4.2-mingw64
#
# No SDL and no libvorbisfile: sound is the system's PlaySound.  The tests are the
# Qt-free ones (engine, settings, placement, layout, the WAV header and the Windows
# places), run under Wine with the CTest label "windows"; GoogleTest is built from
# Debian's own source (libgtest-dev).

# moc, rcc and uic come from the host's Qt (Debian's qt6-base-dev-tools).
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, for moc, rcc and uic")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host Qt's CMake files")
endif()
# Without the cross-built Qt only the Qt-free libraries and their tests are built.
find_package(Qt6 COMPONENTS Core Gui Widgets)
if(NOT Qt6_FOUND)
  message(STATUS "No Qt for Windows (DROBINEK_QT_WINDOWS): building the Qt-free tests only")
endif()
find_package(Threads REQUIRED)
# -O2 as on Linux (RelWithDebInfo there): GCC 12's -O3 gives false -Wrestrict errors in
# std::string, and the Windows files stay without debug information.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
# The program and the tests carry the MinGW run time's C++ library as DLLs beside them
# (make-windows copies them); static libgcc keeps one DLL fewer.
add_link_options(-static-libgcc)

set(DROBINEK_ICO ${CMAKE_BINARY_DIR}/drobinekplus.ico)
find_program(DROBINEK_ICOTOOL icotool REQUIRED)
set(drobinek_icon_pngs)
foreach(size 16 24 32 48 64 128)
  list(APPEND drobinek_icon_pngs ${PROJECT_SOURCE_DIR}/packaging/icons/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${DROBINEK_ICO}
  COMMAND ${DROBINEK_ICOTOOL} -c -o ${DROBINEK_ICO} ${drobinek_icon_pngs}
          --raw=${PROJECT_SOURCE_DIR}/packaging/icons/icon-256.png
  DEPENDS ${drobinek_icon_pngs} ${PROJECT_SOURCE_DIR}/packaging/icons/icon-256.png
  COMMENT "The program's icon, 16 to 256 px")
# The target lives beside the command (a command's output is known only in its own folder).
add_custom_target(drobinek_ico DEPENDS ${DROBINEK_ICO})

# drobinek_windows_resources(target): the icon, the application manifest, the clips
# (WAVE) and the version.
function(drobinek_windows_resources target)
  set(DROBINEK_CLIPS ${PROJECT_SOURCE_DIR}/src/sound/clips)
  set(DROBINEK_MANIFEST ${CMAKE_BINARY_DIR}/drobinekplus.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/src/drobinekplus.manifest.in ${DROBINEK_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/src/drobinekplus.rc.in ${CMAKE_BINARY_DIR}/drobinekplus.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/drobinekplus.rc)
  file(GLOB clips ${DROBINEK_CLIPS}/*.wav)
  set_source_files_properties(${CMAKE_BINARY_DIR}/drobinekplus.rc PROPERTIES
    OBJECT_DEPENDS "${DROBINEK_ICO};${DROBINEK_MANIFEST};${clips}")
  add_dependencies(${target} drobinek_ico)
endfunction()

add_subdirectory(src)

if(Qt6_FOUND)
  # A bare Qt window, cross-built the same way: the start-up benchmark's yardstick.
  add_executable(startup_bare WIN32 bench/startup/bare.cpp)
  target_link_libraries(startup_bare PRIVATE Qt6::Widgets)
endif()

if(DROBINEK_TESTS)
  enable_testing()
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(tests/windows)
endif()
