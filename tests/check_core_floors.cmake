# Fails when a file of the core includes a floor it must not see: the
# subsystems below app/ never include app/ (app/ adapts the program to their
# narrower parameters), and neither window includes the other's folder.
# Each rule: the folder whose files are read, then the folders they must not
# include.
set(rules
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
