# What Windows installs beside velunor.exe, which the installer and the zip carry: Qt's DLLs and
# the plugins the program loads (the platform, the style, the image formats), Qt's own texts in
# Russian (the fields' context menus, the dialogs' buttons), MinGW's runtime, and Debian's Russian
# and English dictionaries for the spelling, with their licence.
install(FILES $<TARGET_RUNTIME_DLLS:velunor> DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
install(FILES $<TARGET_FILE:Qt6::QGifPlugin> $<TARGET_FILE:Qt6::QICOPlugin> $<TARGET_FILE:Qt6::QJpegPlugin>
        DESTINATION ${CMAKE_INSTALL_BINDIR}/imageformats)
# Qt looks for them in "translations" beside its DLLs.
install(FILES /usr/share/qt6/translations/qtbase_ru.qm DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime} OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  install(FILES ${dll} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# Their debugging symbols left out, as the program's own are: MinGW's runtime alone carries 23 MB.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE dlls \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/*.dll\")
    foreach(dll IN LISTS dlls)
      execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dll} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The licences of what it carries from Debian besides the dictionaries: Qt and its texts, MinGW's
# runtime (GCC's libraries, winpthreads), Snowball's stemmer linked into the program.
set(VELUNOR_LICENCES_DIR ${CMAKE_INSTALL_DATADIR}/velunor/licences)
install(FILES /usr/share/doc/libqt6core6/copyright DESTINATION ${VELUNOR_LICENCES_DIR} RENAME qt6-base.txt)
install(FILES /usr/share/doc/qt6-translations-l10n/copyright DESTINATION ${VELUNOR_LICENCES_DIR} RENAME qt6-translations.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright DESTINATION ${VELUNOR_LICENCES_DIR}
        RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION ${VELUNOR_LICENCES_DIR} RENAME mingw-w64.txt)
install(FILES /usr/share/doc/libstemmer-dev/copyright DESTINATION ${VELUNOR_LICENCES_DIR} RENAME snowball.txt)

foreach(language ru_RU en_US)
  install(FILES /usr/share/hunspell/${language}.aff /usr/share/hunspell/${language}.dic DESTINATION ${VELUNOR_DICTIONARIES_DIR})
endforeach()
install(FILES /usr/share/doc/hunspell-ru/copyright DESTINATION ${VELUNOR_DICTIONARIES_DIR} RENAME ru_RU-copyright.txt)
install(FILES /usr/share/doc/hunspell-en-us/copyright DESTINATION ${VELUNOR_DICTIONARIES_DIR} RENAME en_US-copyright.txt)

# The installer's script, for makensis over what `cmake --install` put in a folder (scripts/package).
configure_file(velunor.nsi.in ${PROJECT_BINARY_DIR}/velunor.nsi @ONLY)
