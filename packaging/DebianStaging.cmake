# Run by CPack between the install into its staging folder and the packing, to give the binary
# the place and the shape a Debian package gives it: Debian keeps games in /usr/games, and its
# packages drop the compiler's notes (.comment, .note) that stripping leaves in.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${usr}/bin/idiom-hunt")
  message(FATAL_ERROR "no usr/bin/idiom-hunt in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/idiom-hunt" "${usr}/games/idiom-hunt")
file(GLOB left "${usr}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/bin")
endif()
execute_process(COMMAND "${CPACK_IDIOM_HUNT_STRIP}" --remove-section=.comment --remove-section=.note
                        "${usr}/games/idiom-hunt" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CPACK_IDIOM_HUNT_STRIP} could not drop the notes of usr/games/idiom-hunt")
endif()

# The launcher starts the game by its full path: /usr/games is not on every PATH (root's has
# none), and a launcher whose command is not found is hidden by the desktop.
set(entry "${usr}/share/applications/com.zeb.idiomhunt.desktop")
file(READ "${entry}" text)
string(REGEX REPLACE "\nExec=idiom-hunt\n" "\nExec=/usr/games/idiom-hunt\n" text "${text}")
if(NOT text MATCHES "\nExec=/usr/games/idiom-hunt\n")
  message(FATAL_ERROR "${entry} has no Exec=idiom-hunt line to point at /usr/games")
endif()
file(WRITE "${entry}" "${text}")
