# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
# Used for Qt itself (packaging/build-qt-windows) and for the program and its tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DROBINEK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DROBINEK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DROBINEK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DROBINEK_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${DROBINEK_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${DROBINEK_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and from the cross-built Qt
# (CMAKE_PREFIX_PATH); programs (moc, rcc, uic) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${DROBINEK_MINGW_TRIPLE})
# The cross-built Qt lives outside the sysroot: name it with -DDROBINEK_QT_WINDOWS=<prefix>.
if(DROBINEK_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${DROBINEK_QT_WINDOWS})
  list(APPEND CMAKE_PREFIX_PATH ${DROBINEK_QT_WINDOWS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine.
find_program(DROBINEK_WINE wine)
if(DROBINEK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DROBINEK_WINE})
endif()
