# Installation layout and the Debian package (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

set(TAVRIK_APP_ID org.tavrik.Sequencer)
set(TAVRIK_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS tavrik-sequencer tavrik-seq RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tavrik_chart LIBRARY DESTINATION ${TAVRIK_MODULE_DIR})
install(FILES ${TAVRIK_DATA}/${TAVRIK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAVRIK_DATA}/icons/${TAVRIK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TAVRIK_DATA}/tavrik-sequencer-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tavrik-sequencer.xml)

configure_file(${TAVRIK_DATA}/${TAVRIK_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/data/${TAVRIK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${TAVRIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages go in compressed, without a time stamp, as Debian wants them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_pages)
foreach(page tavrik-sequencer tavrik-seq)
  set(source ${TAVRIK_DATA}/man/${page}.1)
  set(page_text ${CMAKE_BINARY_DIR}/data/man/${page}.1)
  configure_file(${source} ${page_text} @ONLY)
  add_custom_command(OUTPUT ${page_text}.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${page_text}
    DEPENDS ${page_text}
    COMMENT "Compressing ${page}.1")
  list(APPEND man_pages ${page_text}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME tavrik-sequencer)
set(CPACK_PACKAGE_VENDOR "Tavrik")
set(CPACK_PACKAGE_CONTACT "Tavrik Sequencer developers <tavrik-sequencer@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pose, record and play motion sequences for a four-legged robot")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrik Sequencer poses the 18 servos of a four-legged hobby robot, records\n"
    "poses as the steps of named sequences in .seq files and plays them to the\n"
    "robot through a 32-channel serial servo controller. The package holds the\n"
    "desktop program tavrik-sequencer and the command-line tool tavrik-seq.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu entry and .seq files rely on the desktop's own caches being refreshed; dpkg triggers of
# these packages do that, so no maintainer scripts are needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, shared-mime-info, hicolor-icon-theme")
include(CPack)
