# Installation as a desktop game (cmake --install, make install; debian/rules installs through it
# too), in the layout of Debian's games policy under the prefix: the programs in games/, the man
# pages in section 6, the desktop entry, the AppStream metainfo and the icons under share/.
include(GNUInstallDirs)

# The reverse-DNS id that names the desktop entry, the metainfo and the icons.
set(QUIRVAL_APP_ID org.quirval.quirval)
set(QUIRVAL_GAMES_DIR games)

# The icon in the sizes the hicolor theme asks for, drawn by app_icon at build time, and the SVG.
set(QUIRVAL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(QUIRVAL_ICON_FILES)
foreach(size IN LISTS QUIRVAL_ICON_SIZES)
  set(icon ${PROJECT_BINARY_DIR}/icons/${QUIRVAL_APP_ID}-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
    COMMAND app_icon ${size} ${icon}
    DEPENDS app_icon
    COMMENT "Drawing the ${size}x${size} application icon"
    VERBATIM)
  list(APPEND QUIRVAL_ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUIRVAL_APP_ID}.png)
endforeach()
set(icon ${PROJECT_BINARY_DIR}/icons/${QUIRVAL_APP_ID}.svg)
add_custom_command(OUTPUT ${icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
  COMMAND app_icon --svg ${icon}
  DEPENDS app_icon
  COMMENT "Drawing the scalable application icon"
  VERBATIM)
list(APPEND QUIRVAL_ICON_FILES ${icon})
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(quirval_icons ALL DEPENDS ${QUIRVAL_ICON_FILES})

# The man pages, from scdoc sources filled with project()'s version to roff.
find_program(QUIRVAL_SCDOC scdoc REQUIRED)
set(QUIRVAL_MAN_PAGES)
foreach(page quirval.6 quirval-cli.6)
  set(source ${PROJECT_BINARY_DIR}/man/${page}.scd)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.scd ${source} @ONLY)
  set(roff ${PROJECT_BINARY_DIR}/man/${page})
  add_custom_command(OUTPUT ${roff}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "\"$1\" < \"$2\" > \"$3\"" sh ${QUIRVAL_SCDOC} ${source} ${roff}
    DEPENDS ${source}
    COMMENT "Writing the man page ${page}"
    VERBATIM)
  list(APPEND QUIRVAL_MAN_PAGES ${roff})
endforeach()
add_custom_target(quirval_man_pages ALL DEPENDS ${QUIRVAL_MAN_PAGES})
install(FILES ${QUIRVAL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The metainfo. Screenshots must be given as web addresses, so they are listed only when the
# build is told where docs/screenshot-*.png are published: -DQUIRVAL_SCREENSHOT_BASE_URL=..., or the
# environment variable of that name when a build folder is first configured (make package).
set(QUIRVAL_SCREENSHOT_BASE_URL "$ENV{QUIRVAL_SCREENSHOT_BASE_URL}" CACHE STRING
    "Web address of the folder holding docs/screenshot-*.png, for the metainfo (none when empty)")
set(QUIRVAL_METAINFO_SCREENSHOTS "")
if(QUIRVAL_SCREENSHOT_BASE_URL)
  if(NOT QUIRVAL_SCREENSHOT_BASE_URL MATCHES "^https://[^ \t\r\n<>\"'&]+$")
    message(FATAL_ERROR "QUIRVAL_SCREENSHOT_BASE_URL must be an https:// address without spaces, quotes, "
                        "<, > or &, not \"${QUIRVAL_SCREENSHOT_BASE_URL}\"")
  endif()
  string(REGEX REPLACE "/+$" "" base "${QUIRVAL_SCREENSHOT_BASE_URL}")
  string(CONCAT QUIRVAL_METAINFO_SCREENSHOTS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>A new game: you play white</caption>\n"
    "      <image type=\"source\" width=\"1136\" height=\"852\">${base}/screenshot-start.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>Five moves on, each side has lost a piece</caption>\n"
    "      <image type=\"source\" width=\"1136\" height=\"852\">${base}/screenshot-game.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
# The project's homepage, for the metainfo, likewise given when it is known (the release job gives its
# Pages site): -DQUIRVAL_HOMEPAGE_URL=... or the environment variable.
set(QUIRVAL_HOMEPAGE_URL "$ENV{QUIRVAL_HOMEPAGE_URL}" CACHE STRING "Web address of the project's homepage, for the metainfo (none when empty)")
set(QUIRVAL_METAINFO_HOMEPAGE "")
if(QUIRVAL_HOMEPAGE_URL)
  if(NOT QUIRVAL_HOMEPAGE_URL MATCHES "^https://[^ \t\r\n<>\"'&]+$")
    message(FATAL_ERROR "QUIRVAL_HOMEPAGE_URL must be an https:// address without spaces, quotes, "
                        "<, > or &, not \"${QUIRVAL_HOMEPAGE_URL}\"")
  endif()
  set(QUIRVAL_METAINFO_HOMEPAGE "  <url type=\"homepage\">${QUIRVAL_HOMEPAGE_URL}</url>\n")
endif()
# The developer as the AppStream of this system reads it: <developer> since AppStream 1.0 (Debian
# 13), which calls <developer_name> deprecated; <developer_name> before (Debian 12), which knows no
# <developer>. Without appstreamcli, the current form.
set(QUIRVAL_METAINFO_DEVELOPER "  <developer id=\"org.quirval\">\n    <name>The Quirval developers</name>\n  </developer>\n")
find_program(QUIRVAL_APPSTREAMCLI appstreamcli)
if(QUIRVAL_APPSTREAMCLI)
  # In the C locale, whatever the build's own: the words around the number are translated, and a
  # build in another language must write the same file.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE= ${QUIRVAL_APPSTREAMCLI} --version
                  OUTPUT_VARIABLE appstream_version ERROR_QUIET)
  if(appstream_version MATCHES "version: 0\\.[0-9]")
    set(QUIRVAL_METAINFO_DEVELOPER "  <developer_name>The Quirval developers</developer_name>\n")
  endif()
endif()
configure_file(${PROJECT_SOURCE_DIR}/data/${QUIRVAL_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${QUIRVAL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${QUIRVAL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(TARGETS quirval quirval-cli RUNTIME DESTINATION ${QUIRVAL_GAMES_DIR})

# The desktop entry names the game by its absolute path, since PREFIX/games is often not on the
# PATH; the prefix is known only at install time (cmake --install --prefix), so it is written then.
install(CODE "set(QUIRVAL_DESKTOP_IN \"${PROJECT_SOURCE_DIR}/data/${QUIRVAL_APP_ID}.desktop.in\")
  set(QUIRVAL_DESKTOP_OUT \"${PROJECT_BINARY_DIR}/data/${QUIRVAL_APP_ID}.desktop\")
  set(QUIRVAL_GAMES_DIR \"${QUIRVAL_GAMES_DIR}\")
  set(QUIRVAL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install-desktop-entry.cmake)

# The screenshots in docs/, regenerated on purpose (make screenshots) and committed: a new game, and
# the game after these moves of the person and the computer's answers, at twice the window's size.
set(QUIRVAL_SCREENSHOT_GAME_MOVES e2e4 g1f3 f1c4 e1g1 f3e5)
if(TARGET screenshot)
  add_custom_target(screenshots
    COMMAND screenshot ${PROJECT_SOURCE_DIR}/docs/screenshot-start.png 2
    COMMAND screenshot ${PROJECT_SOURCE_DIR}/docs/screenshot-game.png 2 ${QUIRVAL_SCREENSHOT_GAME_MOVES}
    COMMENT "Drawing docs/screenshot-start.png and docs/screenshot-game.png"
    VERBATIM)
endif()
