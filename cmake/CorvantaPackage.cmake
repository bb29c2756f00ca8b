# The Debian package, made by `cpack` in the build folder from the same install rules as
# `cmake --install`: build/corvanta_<version>_<arch>.deb.
set(CORVANTA_PACKAGE_MAINTAINER "The Corvanta developers <maintainers@corvanta.app>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvanta)
set(CPACK_PACKAGE_VENDOR "The Corvanta developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mind-mapping editor")
# Debian shows the description as written: lines of under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [=[
Corvanta edits mind maps on an unbounded, zoomable canvas: topics with notes,
badges, emoji, images and links, tapered tree edges, free relationships and
coloured regions. Maps are laid out automatically, themed, imported from OPML,
FreeMind, Markdown and JSON, and exported to JSON, OPML, Markdown, SVG, PNG
and PDF. An assistant (offline, or Claude or OpenAI with your own key, kept in
the desktop keyring) generates maps, expands topics and answers questions
about the map.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
# Debug information stays in the build folder.
set(CPACK_STRIP_FILES ON)
# cpack packages what is built (the program, its libraries, the manual page) instead of building
# every test first; `cmake --install` never builds anyway.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CORVANTA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corvanta.app)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The packages of the libraries it links are found by dpkg-shlibdeps; its own two libraries are
# found in their private folder through the installed programs' run paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What it loads at run time without linking it: the platform plugins (X11's and the offscreen
# one come with libqt6gui6, which it links; Wayland's with qt6-wayland), the SVG icon and picture
# plugins (libqt6svg6) for its own icon, the WebP and TIFF picture plugins
# (qt6-image-formats-plugins) for topic pictures, and the fonts it names for emoji and for the
# onboarding's key names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-wayland, libqt6svg6, qt6-image-formats-plugins, fonts-dejavu-core, fonts-noto-color-emoji")
# API keys need a Secret Service; without one the assistant works offline.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring")

include(CPack)
