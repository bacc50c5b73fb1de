# GoogleTest for the Windows test programs, built with their own compiler from Debian's sources
# (the googletest package): there is no GoogleTest for Windows to find.
set(gtest_disable_pthreads ON)
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
