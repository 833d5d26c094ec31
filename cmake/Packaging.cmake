# cpack -G DEB: one package with both programs and the sample book; scripts/make-package drives it.
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VENDOR "The Tessaly developers")
set(CPACK_PACKAGE_CONTACT "The Tessaly developers <tessaly@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reading and study tool for one book")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tessaly pages through one book the way it is printed, finds text, narrows it\n"
  "with AND/OR queries, keeps notes and bookmarks on sections, exports and prints\n"
  "pages, and prepares a selection of passages for a community's 19-Day Feast.\n"
  "It comes with a sample book, Proverbs 1 to 19 of the King James text, and\n"
  "tessaly-book, a command-line companion that builds and checks book files.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the layout was drawn for: Arial and Times New Roman resolve to these, of the same
# measure; word forms need Snowball's stemmer. (dpkg-shlibdeps adds the libraries' packages to
# this, the stemmer's too; said here so that it is plain.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libstemmer0d")
# Read Aloud speaks through one of these engines; without one it is switched off.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-speech-flite-plugin | qt6-speech-speechd-plugin, qt6-translations-l10n")
include(CPack)
