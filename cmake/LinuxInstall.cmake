# How Quorvane installs on Linux, as a freedesktop program: the executable, its desktop entry,
# its AppStream metadata, the icon in the hicolor theme, a manual page and the user's README and
# the licence. Included from the top-level CMakeLists.txt; `cmake --install` lays it out under the
# prefix, the same under any prefix (the Debian package rearranges its documents the way Debian
# keeps them: cmake/DebianPackageTree.cmake). The `uninstall` target removes what the last install
# from this build folder wrote, as its install_manifest.txt lists it.

set(CMAKE_INSTALL_DOCDIR share/doc/quorvane CACHE PATH "Documentation (DATAROOTDIR/doc/quorvane)")
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# QUORVANE_APP_ID, set at the top, names the desktop entry, the metadata and the icon.
set(QUORVANE_RELEASE_DATE 2026-12-13)
# The program has no homepage yet, so by default the metadata has no screenshots: a software centre
# would try to fetch them and validators reject an address that cannot resolve. A distributor who
# publishes docs/pictures sets this to the address of that folder, and the screenshots go in.
set(QUORVANE_SCREENSHOT_BASE_URL ""
    CACHE STRING "Where the pictures in docs/pictures are published (no screenshots when empty)")

set(resources ${PROJECT_SOURCE_DIR}/app/resources)
set(generated ${PROJECT_BINARY_DIR}/install)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The accessibility module, loaded from ../lib/quorvane/modules beside the executable's directory;
# a folder below lib/quorvane, so that the package needs no ldconfig call for it.
install(TARGETS quorvane_atk LIBRARY DESTINATION lib/quorvane/modules)

install(FILES ${resources}/${QUORVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(QUORVANE_SCREENSHOTS "")
if(QUORVANE_SCREENSHOT_BASE_URL)
    configure_file(${resources}/${QUORVANE_APP_ID}.screenshots.xml.in
                   ${generated}/${QUORVANE_APP_ID}.screenshots.xml @ONLY)
    file(READ ${generated}/${QUORVANE_APP_ID}.screenshots.xml QUORVANE_SCREENSHOTS)
endif()
configure_file(${resources}/${QUORVANE_APP_ID}.metainfo.xml.in
               ${generated}/${QUORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${QUORVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 24 32 48 64 128 256)
    install(FILES ${resources}/icons/quorvane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${QUORVANE_APP_ID}.png)
endforeach()
install(FILES ${resources}/icons/quorvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUORVANE_APP_ID}.svg)

# The manual page is compressed as manual pages usually are: gzip -9, with no name or time stamp
# in the header, so that the same sources give the same bytes.
add_custom_command(
    OUTPUT ${generated}/quorvane.1.gz
    COMMAND gzip -9 -n -c ${resources}/quorvane.1 > ${generated}/quorvane.1.gz
    DEPENDS ${resources}/quorvane.1
    COMMENT "Compressing the manual page")
add_custom_target(quorvane_manual_page ALL DEPENDS ${generated}/quorvane.1.gz)
install(FILES ${generated}/quorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The user's README (not the developers' README.md, whose pictures stay in the source tree).
set(VERSION ${PROJECT_VERSION})
configure_file(${resources}/README-linux.txt ${generated}/README @ONLY)
install(FILES ${generated}/README ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
    COMMENT "Removing what the last install from this build folder wrote")
