# The Debian package, made by "cpack -G DEB" from a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (see the README, "Install").
set(CPACK_PACKAGE_NAME brisko-updating)
set(CPACK_PACKAGE_VENDOR "Brisko")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop program that looks after a hosted website")
set(CPACK_PACKAGE_CONTACT "Brisko Updating developers <developers@brisko-updating.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hub.brisko-updating.example/")
# The libraries the programs link, as dpkg-shlibdeps finds them. The icon
# theme's index lets the programs find their own icons for their windows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
# The package's long description: CPack indents it and marks the empty line.
set(CPACK_PACKAGE_DESCRIPTION
    "Brisko Updating is the desktop program with which the owner of a hosted
website looks after it through the hosting server's web service: the page
tree, pages edited as HTML, publishing and earlier versions, pictures and
files, options, style sheets, members, articles, products and forms.

The package also holds brisko-server, the reference web service with a demo
website, and its systemd unit (installed, not enabled).")
include(CPack)
