# Two Debian packages from one install, one per component. A release package:
#   cmake --preset release && cmake --build --preset release
#   cpack --config build/release/CPackConfig.cmake
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME panelquest)
set(CPACK_PACKAGE_VENDOR "Panelquest")
set(CPACK_PACKAGE_CONTACT "Panelquest developers <developers@panelquest.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL client server)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME panelquest)
# The first line of a description is the package's summary.
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "online role-playing game played through panels, lists and text
The desktop client of an online role-playing game: heroes, pet, equipment, relics,
server-resolved battles replayed with health bars and damage numbers, chests, a player
market, cities, mines, quests, mail, rankings and chat. Also panelquest-load, which
measures a running server.")
# The game's texts are Chinese: the window needs a font that has them.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS "panelquest-server")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME panelquest-server)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "game server of the online role-playing game Panelquest
The reference server that speaks the game's line protocol, with its game content,
a settings file in /etc/panelquest and a sandboxed systemd service running as its own
system user. One process on SQLite, or several sharing one world on PostgreSQL.")
set(CPACK_DEBIAN_SERVER_PACKAGE_RECOMMENDS "systemd")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "postgresql, sqlite3")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/server/conffiles
  ${CMAKE_CURRENT_SOURCE_DIR}/server/postinst
  ${CMAKE_CURRENT_SOURCE_DIR}/server/prerm
  ${CMAKE_CURRENT_SOURCE_DIR}/server/postrm)

include(CPack)
