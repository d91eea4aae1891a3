# debpackage.cmake: what `cpack -G DEB` (the `package` target, scripts/package) puts into
# ledgora_<version>_<arch>.deb: the programs in /usr/bin, the desktop entries, the icon and the
# help pages. A user's first start opens the program's first-run window, which lays down the
# user's installation (admin/ui/tfrmfirstrun.h).

install(TARGETS Ledgora update_tool Velmic reprocess-tool ledgora-cli RUNTIME DESTINATION bin)
file(GLOB desktop_entries ${CMAKE_SOURCE_DIR}/data/desktop/*.desktop)
install(FILES ${desktop_entries} DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/ledgora.png
        DESTINATION share/icons/hicolor/128x128/apps)
file(GLOB help_pages ${CMAKE_SOURCE_DIR}/data/help/*.html)
install(FILES ${help_pages} DESTINATION share/ledgora/help)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT deb_arch)
    set(deb_arch amd64)
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledgora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ledgora developers <ledgora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "double-entry bookkeeping for small companies (Traditional Chinese)")
set(CPACK_PACKAGE_DESCRIPTION "Ledgora keeps the books of a small company: chart of accounts, \
vouchers, ledgers, trial balance, income statement and balance sheet, year-end closing, \
backup and restore.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "ledgora_${PROJECT_VERSION}_${deb_arch}.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not say: the database and display plug-ins, Qt's own Chinese texts and
# the fonts of the interface and the printed reports.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-qpa-plugins, qt6-translations-l10n, fonts-arphic-uming, fonts-arphic-ukai, fonts-noto-cjk")
include(CPack)
