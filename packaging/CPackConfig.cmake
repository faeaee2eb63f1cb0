# The Debian package: what `cmake --install` puts under /usr, with the library dependencies
# found from the program by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME petcare)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pet Care Trio team")
set(CPACK_PACKAGE_CONTACT "The Pet Care Trio team <team@petcare.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pet care game for small children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# "games" would want the program in /usr/games; it is for children, so "education".
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# CPack puts the summary first and indents these lines.
set(CPACK_PACKAGE_DESCRIPTION
  "A touch-screen game with three pets to look after: bathe and groom the\n"
  "puppy, feed, dress up and ride the horse, care for the lion cub. Each game\n"
  "ends with a picture that can be saved or printed once a grown-up confirms.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# Read at run time rather than linked, so dpkg-shlibdeps cannot see them: the font the
# renderer draws text with, and the print libraries and dialogs loaded when printing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcairo2, libcups2, zenity | kdialog")

# The copyright file and the compressed changelog every Debian package carries.
set(doc ${CMAKE_INSTALL_DATADIR}/doc/petcare)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
  "petcare (${PROJECT_VERSION}-1) unstable; urgency=medium\n\n"
  "  * Packaged as a desktop program.\n\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${changelog_date}\n")
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian > ${changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian VERBATIM)
add_custom_target(petcare_changelog ALL DEPENDS ${changelog})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/copyright ${changelog} DESTINATION ${doc})

include(CPack)
