# How stagecurtain is installed: the bundle under lib/stagecurtain with both programs, a launcher
# on the PATH, the desktop entry, the application icon in the hicolor theme, the AppStream
# metainfo, the manual page and the bash completion; CPack makes a Debian package of the same
# layout.

include(GNUInstallDirs)

set(STAGECURTAIN_INSTALLED_BUNDLE "${CMAKE_INSTALL_LIBDIR}/stagecurtain/Stagecurtain.app")

# The application's name on the desktop: its desktop entry, icon and metainfo.
set(STAGECURTAIN_APP_ID com.stagecurtain.Stagecurtain)
# The day the version above was released, for the metainfo: change it with the version.
set(STAGECURTAIN_RELEASE_DATE 2026-12-31)

# The manual page is the program's own --help and --version, and the console's commands as its
# `help` lists them.
find_program(HELP2MAN help2man REQUIRED)
set(STAGECURTAIN_MAN_PAGE "${CMAKE_BINARY_DIR}/stagecurtain.1")
set(STAGECURTAIN_MAN_COMMANDS "${CMAKE_BINARY_DIR}/stagecurtain-commands.h2m")
add_custom_command(
  OUTPUT "${STAGECURTAIN_MAN_PAGE}"
  COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:stagecurtain> -DOUTPUT=${STAGECURTAIN_MAN_COMMANDS}
          -P "${CMAKE_SOURCE_DIR}/console/man_page_commands.cmake"
  COMMAND "${HELP2MAN}" --no-info --section 1
          --name "make the desktop presentable in one click, or try it on a simulated Mac"
          --include "${STAGECURTAIN_MAN_COMMANDS}" --output "${STAGECURTAIN_MAN_PAGE}"
          "$<TARGET_FILE:stagecurtain>"
  DEPENDS stagecurtain bundle "${CMAKE_SOURCE_DIR}/console/man_page_commands.cmake"
  COMMENT "Writing the manual page")
add_custom_target(man_page ALL DEPENDS "${STAGECURTAIN_MAN_PAGE}")

# The application icon: the SVG, and the PNG sizes that panels and menus ask the theme for.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert draws the application icons: install the Debian package "
                      "librsvg2-bin (scripts/install-deps.sh installs everything the build needs)")
endif()
set(STAGECURTAIN_ICON_SVG "${CMAKE_SOURCE_DIR}/resources/linux/${STAGECURTAIN_APP_ID}.svg")
set(STAGECURTAIN_ICON_SIZES 16 22 24 32 48 64 128 256)
set(STAGECURTAIN_ICON_PNGS)
foreach(size IN LISTS STAGECURTAIN_ICON_SIZES)
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${STAGECURTAIN_APP_ID}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND "${RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${STAGECURTAIN_ICON_SVG}"
    DEPENDS "${STAGECURTAIN_ICON_SVG}"
    COMMENT "Drawing the ${size}-pixel application icon")
  list(APPEND STAGECURTAIN_ICON_PNGS "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(application_icons ALL DEPENDS ${STAGECURTAIN_ICON_PNGS})
install(FILES "${STAGECURTAIN_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

install(FILES "${CMAKE_SOURCE_DIR}/resources/linux/${STAGECURTAIN_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
set(STAGECURTAIN_METAINFO "${CMAKE_BINARY_DIR}/${STAGECURTAIN_APP_ID}.metainfo.xml")
configure_file("${CMAKE_SOURCE_DIR}/resources/linux/${STAGECURTAIN_APP_ID}.metainfo.xml.in"
               "${STAGECURTAIN_METAINFO}" @ONLY)
install(FILES "${STAGECURTAIN_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Both programs: the simulated Mac's and the desktop's, which `stagecurtain --desktop` starts.
install(TARGETS stagecurtain stagecurtain-desktop
        RUNTIME DESTINATION "${STAGECURTAIN_INSTALLED_BUNDLE}/Contents/MacOS")
# The simulator draws its screens with a module it loads at the first screenshot.
install(TARGETS screen_drawing LIBRARY DESTINATION "${STAGECURTAIN_INSTALLED_BUNDLE}/Contents/PlugIns")
install(FILES "${STAGECURTAIN_BUNDLE}/Contents/Info.plist" DESTINATION "${STAGECURTAIN_INSTALLED_BUNDLE}/Contents")
install(DIRECTORY "${STAGECURTAIN_BUNDLE}/Contents/Resources" DESTINATION "${STAGECURTAIN_INSTALLED_BUNDLE}/Contents")
# The launcher is a link: the program finds its bundle from where it really is.
file(RELATIVE_PATH STAGECURTAIN_LAUNCHER_TARGET "/${CMAKE_INSTALL_BINDIR}"
     "/${STAGECURTAIN_INSTALLED_BUNDLE}/Contents/MacOS/stagecurtain")
install(CODE "
  set(launcher \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/stagecurtain\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(REMOVE \"\${launcher}\")
  file(CREATE_LINK \"${STAGECURTAIN_LAUNCHER_TARGET}\" \"\${launcher}\" SYMBOLIC)
  message(STATUS \"Installing: \${launcher} -> ${STAGECURTAIN_LAUNCHER_TARGET}\")")
install(FILES "${STAGECURTAIN_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES console/completion.bash DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
        RENAME stagecurtain)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stagecurtain)
set(CPACK_PACKAGE_VENDOR "Stagecurtain")
set(CPACK_PACKAGE_CONTACT "Stagecurtain developers <stagecurtain@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Makes the desktop presentable in one click before a talk")
set(CPACK_PACKAGE_DESCRIPTION
    "Stagecurtain puts an icon in the panel's status area. Its popover turns presentation mode on and chooses what it does: cover the desktop icons, turn on Do Not Disturb, hide the other applications, mute the speaker and show a presentation wallpaper. Two global shortcuts turn presentation mode on or off and mute the microphone; it can start when you log in. The same program also runs the app on a simulated Mac, for scripts and tests.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Depends comes from dpkg-shlibdeps over every program the package installs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
