# What Windows installs beside velunor.exe, which the installer and the zip carry: Qt's DLLs and
# the plugins the program loads (the platform, the style, the image formats), MinGW's runtime,
# Qt's Russian texts, and Debian's Russian and English dictionaries for the spelling, with their
# licence.
install(FILES $<TARGET_RUNTIME_DLLS:velunor> DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
install(FILES $<TARGET_FILE:Qt6::QGifPlugin> $<TARGET_FILE:Qt6::QICOPlugin> $<TARGET_FILE:Qt6::QJpegPlugin>
        DESTINATION ${CMAKE_INSTALL_BINDIR}/imageformats)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime} OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  install(FILES ${dll} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# Qt's own texts (the buttons of message boxes, the standard dialogs) in Russian: Debian's
# translation, where Qt looks for it when its DLLs stand beside the program, in "translations".
install(FILES /usr/share/qt6/translations/qtbase_ru.qm DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)

foreach(language ru_RU en_US)
  install(FILES /usr/share/hunspell/${language}.aff /usr/share/hunspell/${language}.dic DESTINATION ${VELUNOR_DICTIONARIES_DIR})
endforeach()
install(FILES /usr/share/doc/hunspell-ru/copyright DESTINATION ${VELUNOR_DICTIONARIES_DIR} RENAME ru_RU-copyright.txt)
install(FILES /usr/share/doc/hunspell-en-us/copyright DESTINATION ${VELUNOR_DICTIONARIES_DIR} RENAME en_US-copyright.txt)

# The installer's script, for makensis over what `cmake --install` put in a folder (scripts/package).
configure_file(velunor.nsi.in ${PROJECT_BINARY_DIR}/velunor.nsi @ONLY)
