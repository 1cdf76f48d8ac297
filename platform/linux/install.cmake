# Where `cmake --install` puts the Linux program: the program in bin, its
# menu entry in share/applications, its icon in the hicolor theme and its
# data in share/oriwen. The settings file is not installed: the program
# keeps it beside itself when it may write there, else in
# ~/.config/oriwen (XDG_CONFIG_HOME).
include(GNUInstallDirs)

set(ORIWEN_INSTALL_SOUNDFONT "" CACHE STRING
  "Soundfont the menu entry starts the program with (empty: the program's default)")

install(TARGETS oriwen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(ORIWEN_DESKTOP_EXEC "oriwen")  # found on PATH, wherever the prefix is
if(ORIWEN_INSTALL_SOUNDFONT)
  string(APPEND ORIWEN_DESKTOP_EXEC " --soundfont ${ORIWEN_INSTALL_SOUNDFONT}")
  # The choice, for a look or for scripts: one line, the soundfont's path.
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/soundfont CONTENT "${ORIWEN_INSTALL_SOUNDFONT}\n")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/soundfont
    DESTINATION ${CMAKE_INSTALL_DATADIR}/oriwen)
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/oriwen.desktop.in
  ${CMAKE_CURRENT_BINARY_DIR}/oriwen.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/oriwen.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/oriwen.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

# The instrument names' translation, when the source tree has one.
set(ORIWEN_TRANSLATION "${PROJECT_SOURCE_DIR}/data/乐器名翻译.txt")
if(EXISTS "${ORIWEN_TRANSLATION}")
  install(FILES "${ORIWEN_TRANSLATION}" DESTINATION ${CMAKE_INSTALL_DATADIR}/oriwen)
endif()

# The opt-in udev rule that lets the user at the seat read the keyboards
# (background mode on Wayland). Installed as data only: the user copies it
# to /etc/udev/rules.d if they want it (README, "On Wayland").
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/70-oriwen-keyboards.rules
  DESTINATION ${CMAKE_INSTALL_DATADIR}/oriwen)
