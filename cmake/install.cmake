# What `cmake --install` puts where (GNUInstallDirs): the program, its sounds,
# the desktop entry, icon and AppStream metadata, the manual page and the
# licence. The installed program finds its sounds relative to itself
# (app/build_facts.cpp), so a prefix moved as a whole keeps working.
install(TARGETS trafikon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TRAFIKON_SOUND_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/trafikon)

install(FILES desktop/${TRAFIKON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(desktop/${TRAFIKON_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${TRAFIKON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${TRAFIKON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${TRAFIKON_ICON_DIR}/${TRAFIKON_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS TRAFIKON_ICON_SIZES)
  install(FILES ${TRAFIKON_ICON_DIR}/${size}x${size}/${TRAFIKON_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES ${TRAFIKON_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
