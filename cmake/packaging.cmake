# Installation as a desktop application (cmake --install, make install) and the Debian package
# (cpack, make package).
include(GNUInstallDirs)

# The icon in the sizes the hicolor theme looks for, drawn by app_icon at build time.
set(QUIRVAL_ICON_SIZES 48 96 128 256)
set(QUIRVAL_ICON_FILES)
foreach(size IN LISTS QUIRVAL_ICON_SIZES)
  set(icon ${PROJECT_BINARY_DIR}/icons/quirval-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
    COMMAND app_icon ${size} ${icon}
    DEPENDS app_icon
    COMMENT "Drawing the ${size}x${size} application icon"
    VERBATIM)
  list(APPEND QUIRVAL_ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quirval.png)
endforeach()
add_custom_target(quirval_icons ALL DEPENDS ${QUIRVAL_ICON_FILES})

install(TARGETS quirval quirval-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/quirval.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quirval)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quirval developers")
set(CPACK_PACKAGE_CONTACT "Quirval developers <quirval@invalid>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop chess game with pixel-art pieces")
set(CPACK_PACKAGE_DESCRIPTION
    "Quirval is a chess game in one window with 1-bit pixel-art pieces. You play\n"
    "against a built-in computer opponent that is deliberately simple and always\n"
    "plays the same way, or watch it play both sides. quirval-cli gives the rules\n"
    "and the computer to scripts and to chess GUIs (UCI, PGN).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps derives the libraries and their versions (libsdl2-2.0-0, libc6, libstdc++6) from
# the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
