# The Debian package of what cmake/LinuxInstall.cmake installs, made by CPack under /usr:
# quorvane_VERSION_ARCH.deb. Included from the top-level CMakeLists.txt after the install rules.
#
# It has no maintainer scripts: the icon cache and the desktop database are refreshed by the dpkg
# triggers that hicolor-icon-theme and desktop-file-utils set on /usr/share/icons/hicolor and
# /usr/share/applications.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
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
