# Run by cmake --install: writes the desktop entry with Exec set to the installed game's absolute
# path, in double quotes with its reserved characters escaped when it holds any, as desktop files need.
set(game "${CMAKE_INSTALL_PREFIX}/${QUIRVAL_GAMES_DIR}/quirval")
if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
  message(FATAL_ERROR "The install prefix must be an absolute path, not \"${CMAKE_INSTALL_PREFIX}\"")
endif()
if(game MATCHES "[\r\n]")
  message(FATAL_ERROR "The install prefix \"${CMAKE_INSTALL_PREFIX}\" holds a line break")
endif()
set(exec "${game}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  # Inside the quotes ", `, $ and \ take a backslash; the value's own escaping then doubles every
  # backslash.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")
set(QUIRVAL_DESKTOP_EXEC "${exec}")
configure_file("${QUIRVAL_DESKTOP_IN}" "${QUIRVAL_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUIRVAL_DATADIR}/applications" TYPE FILE
     FILES "${QUIRVAL_DESKTOP_OUT}")
