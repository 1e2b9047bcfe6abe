# The Debian package ovrin_VERSION_ARCH.deb, made by "cpack -G DEB" in a release build folder
# (scripts/package.sh). It holds what "cmake --install" puts under /usr, with the documents a
# Debian package carries; its dependencies are worked out by dpkg-shlibdeps.

# The package's documents: the copyright and its change log.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/ovrin)
# The change log's date is the release date, at noon, in the form Debian wants.
execute_process(COMMAND date -R -u -d "${OVRIN_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE OVRIN_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog >
                           ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(ovrin_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovrin)
set(CPACK_PACKAGE_VENDOR "The Ovrin developers")
set(CPACK_PACKAGE_CONTACT "The Ovrin developers <ovrin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conversation program that learns from what you say")
set(CPACK_PACKAGE_DESCRIPTION
    "Ovrin is a conversation program. You talk to a persona, an ovrin, that knows
no words at first. It learns from every sentence you type, and from plain-text
files you give it, which words follow which, and answers each turn with one
sentence of its own, made of what it has learned.
.
Ovrins are saved to .ovn files. The desktop program lets you browse and
correct what an ovrin has learned and record conversations; the command
ovrin-cli talks, teaches and inspects ovrins on a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws its text with the system's fonts; a bare system may have none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${OVRIN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
