# Cross-compiling the whole program for Windows: the project's MinGW-w64 toolchain with the
# libraries scripts/windows-sdk built, in the folder the environment names (VELUNOR_WINDOWS_SDK);
# Qt's tools are Debian's own.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(windows_sdk $ENV{VELUNOR_WINDOWS_SDK})
list(APPEND CMAKE_FIND_ROOT_PATH ${windows_sdk} ${windows_sdk}/qt6)
list(APPEND CMAKE_PREFIX_PATH ${windows_sdk} ${windows_sdk}/qt6)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} ${windows_sdk}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
