# The Debian package of what cmake/LinuxInstall.cmake installs, made by CPack under /usr:
# quorvane_VERSION_ARCH.deb, and the debugging information of its binaries in
# quorvane-dbgsym_VERSION_ARCH.ddeb (under /usr/lib/debug/.build-id, where gdb looks for it).
# cmake/DebianPackageTree.cmake turns the installed tree into Debian's layout before it is packed,
# strips the binaries and makes the debug package.
# Included from the top-level CMakeLists.txt after the install rules.
#
# It has no maintainer scripts: the icon cache and the desktop database are refreshed by the dpkg
# triggers that hicolor-icon-theme and desktop-file-utils set on /usr/share/icons/hicolor and
# /usr/share/applications.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The binaries keep their debugging information until the debug package has taken it.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackageTree.cmake)
set(CPACK_QUORVANE_PACKAGE_DIR ${PROJECT_BINARY_DIR})
set(CPACK_QUORVANE_READELF ${CMAKE_READELF})
set(CPACK_QUORVANE_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/app/resources/lintian-overrides)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(QUORVANE_PACKAGE_MAINTAINER "The Quorvane developers <maintainers@quorvane.example>"
    CACHE STRING "Maintainer of the Debian package and author of its changelog")
set(QUORVANE_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")
# Debian's changelog, which only the package carries; DebianPackageTree.cmake compresses it.
configure_file(${PROJECT_SOURCE_DIR}/app/resources/changelog.in
               ${PROJECT_BINARY_DIR}/install/changelog @ONLY)
set(CPACK_QUORVANE_CHANGELOG ${PROJECT_BINARY_DIR}/install/changelog)
set(CPACK_QUORVANE_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the font is what the window's Chinese texts are drawn
# with (fontconfig's default face for Simplified Chinese).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw a winner at random from a group of people")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane is a small, fast lottery tool for classrooms, meetings and parties.
Type the head count, click the draw button, and the winning number appears in
large red digits, easy to read from the back of the room. Every number from 1
to the head count is equally likely; full-width digits are understood.
.
The window and its texts are in Simplified Chinese.")

include(CPack)
