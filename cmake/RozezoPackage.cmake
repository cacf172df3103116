# The Debian package of what RozezoInstall.cmake installs: scripts/package runs
# cpack on it and leaves build/rozezo_<version>_amd64.deb.
#
# Depends: the shared libraries the programs link, found by dpkg-shlibdeps
# (Qt 6, libfbclient2, libsodium, libxlsxwriter, libzint, ...), and what they
# load or start without linking it: Qt's platform and multimedia plugins,
# GStreamer's plugins for the camera viewer, gbak for the backups, isql-fb for
# the server's set-up, the DejaVu fonts of the look, Qt's translations (its
# print, page set-up and file dialogs in Turkish). The Firebird server is
# recommended: a till without one works on another PC's server.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rozezo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Rozezo")
set(CPACK_PACKAGE_CONTACT "Rozezo <destek@rozezo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Market ve kasap için satış noktası programı (kasa, stok, cari, kasa defteri)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Rozezo, küçük marketler ve kasaplar için bir satış noktası ve arka ofis programıdır: "
    "barkodla satış, terazi ve yazarkasa, stok, müşteri ve tedarikçi hesapları, kasa defteri "
    "ve gün sonu, raporlar. Veriler Firebird 3 veritabanında durur. Birlikte gelen araçlar: "
    "rozezo-kurulum (sunucu, kasa ve gece yedeği kurulumu), rozezo-yedek, rozezo-etiket, "
    "rozezo-kamera, rozezo-initdb, rozezo-till.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "rozezo_${PROJECT_VERSION}_amd64.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "firebird3.0-utils, "
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, "
    "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-server")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkexec, zbar-tools, poppler-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
