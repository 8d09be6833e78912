# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads: Qt needs std::thread).
# ORVANTA_WIN_CACHE names the folder that holds the cross-built Qt and GoogleTest; with it set, tests
# run under Wine through the wrapper the Windows script writes there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED ENV{ORVANTA_WIN_CACHE})
    set(ORVANTA_WIN_CACHE "$ENV{ORVANTA_WIN_CACHE}" CACHE PATH "Cross-built Qt and GoogleTest")
endif()
if(ORVANTA_WIN_CACHE)
    list(APPEND CMAKE_FIND_ROOT_PATH "${ORVANTA_WIN_CACHE}/qt" "${ORVANTA_WIN_CACHE}/gtest")
    if(EXISTS "${ORVANTA_WIN_CACHE}/wine-run.sh")
        set(CMAKE_CROSSCOMPILING_EMULATOR "${ORVANTA_WIN_CACHE}/wine-run.sh")
    endif()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic come from Debian's host Qt, the same version as the cross-built one.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
