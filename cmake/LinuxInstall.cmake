# How Quorvane installs on Linux, as a freedesktop program: the executable, its desktop entry,
# its AppStream metadata, the icon in the hicolor theme, a manual page and the documents.
# Included from the top-level CMakeLists.txt; `cmake --install` lays it out under the prefix.

set(CMAKE_INSTALL_DOCDIR share/doc/quorvane CACHE PATH "Documentation (DATAROOTDIR/doc/quorvane)")
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# QUORVANE_APP_ID, set at the top, names the desktop entry, the metadata and the icon.
set(QUORVANE_RELEASE_DATE 2026-12-13)
set(QUORVANE_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")
# The program has no homepage. The screenshots are the README's pictures, published wherever the
# distributor puts them; the default host lies under the reserved .example domain, so it can never
# reach someone else's server.
set(QUORVANE_SCREENSHOT_BASE_URL "https://quorvane.example/pictures"
    CACHE STRING "Where the screenshots in docs/pictures are published")
set(QUORVANE_PACKAGE_MAINTAINER "The Quorvane developers <maintainers@quorvane.example>"
    CACHE STRING "Maintainer of the Debian package and author of its changelog")

set(resources ${PROJECT_SOURCE_DIR}/app/resources)
set(generated ${PROJECT_BINARY_DIR}/install)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The accessibility module, loaded from ../lib/quorvane/modules beside the executable's directory;
# a folder below lib/quorvane, so that the package needs no ldconfig call for it.
install(TARGETS quorvane_atk LIBRARY DESTINATION lib/quorvane/modules)

install(FILES ${resources}/${QUORVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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

# The manual page and the changelog are compressed the way Debian keeps them: gzip -9, with no
# name or time stamp in the header, so that the same sources give the same bytes.
configure_file(${resources}/changelog.in ${generated}/changelog @ONLY)
set(compressed)
foreach(document ${resources}/quorvane.1 ${generated}/changelog)
    get_filename_component(name ${document} NAME)
    add_custom_command(
        OUTPUT ${generated}/${name}.gz
        COMMAND gzip -9 -n -c ${document} > ${generated}/${name}.gz
        DEPENDS ${document}
        COMMENT "Compressing ${name}")
    list(APPEND compressed ${generated}/${name}.gz)
endforeach()
add_custom_target(quorvane_compressed_documents ALL DEPENDS ${compressed})
install(FILES ${generated}/quorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian looks for the licence under this name.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
