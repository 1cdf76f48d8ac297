# Where `cmake --install` puts the Linux program: the program in bin, its
# sound module in lib/oriwen, its menu entry in share/applications, its
# icon in the hicolor theme and its data in share/oriwen. The settings file is not installed: the program
# keeps it beside itself when it may write there, else in
# ~/.config/oriwen (XDG_CONFIG_HOME).
include(GNUInstallDirs)

set(ORIWEN_INSTALL_SOUNDFONT "" CACHE STRING
  "Soundfont the menu entry starts the program with (empty: the program's default)")

install(TARGETS oriwen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program's sound module, private to it, in lib/oriwen; the program
# looks for it there relative to its own directory, so that the prefix may
# still change at `cmake --install --prefix`.
set(ORIWEN_SOUND_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/oriwen)
install(TARGETS oriwen_sound LIBRARY DESTINATION ${ORIWEN_SOUND_MODULE_DIR})
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${ORIWEN_SOUND_MODULE_DIR}")
  set(ORIWEN_SOUND_MODULE_FROM_PROGRAM "${CMAKE_INSTALL_FULL_LIBDIR}/oriwen")
else()
  file(RELATIVE_PATH ORIWEN_SOUND_MODULE_FROM_PROGRAM "/${CMAKE_INSTALL_BINDIR}"
    "/${ORIWEN_SOUND_MODULE_DIR}")
endif()
target_compile_definitions(oriwen PRIVATE
  ORIWEN_SOUND_MODULE_DIR="${ORIWEN_SOUND_MODULE_FROM_PROGRAM}")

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
