# Fails when a file of the core includes a floor it must not see (the picture
# in docs/architecture.md): the subsystems below app/ never include app/
# (app/ adapts the program to their narrower parameters) or the windows
# above them, and neither window includes the other's folder. Each rule: the
# folder whose files are read, then the folders they must not include.
set(rules
  "shared|app|input|note_engine|settings|keyboard_view|settings_window|wizard"
  "settings|app|input|keyboard_view|settings_window|wizard"
  "note_engine|app|input|keyboard_view|settings_window|wizard"
  "recorder|app|input|keyboard_view|settings_window|wizard"
  "input|app|keyboard_view|settings_window|wizard"
  "keyboard_view|app|settings_window|wizard"
  "settings_window|wizard"
  "wizard|settings_window")
set(bad "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts dir)
  file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      foreach(forbidden ${parts})
        if(line MATCHES "[\"<]${forbidden}/")
          list(APPEND bad "${f}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "includes across the floors:\n${bad}")
endif()
