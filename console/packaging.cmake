# How stagecurtain is installed: the bundle under lib/stagecurtain, a launcher on the PATH, the
# manual page and the bash completion; CPack makes a Debian package of the same layout.

include(GNUInstallDirs)

set(STAGECURTAIN_INSTALLED_BUNDLE "${CMAKE_INSTALL_LIBDIR}/stagecurtain/Stagecurtain.app")

# The manual page is the program's own --help and --version.
find_program(HELP2MAN help2man REQUIRED)
set(STAGECURTAIN_MAN_PAGE "${CMAKE_BINARY_DIR}/stagecurtain.1")
add_custom_command(
  OUTPUT "${STAGECURTAIN_MAN_PAGE}"
  COMMAND "${HELP2MAN}" --no-info --section 1 --name "run the Stagecurtain menu-bar app on a simulated Mac"
          --output "${STAGECURTAIN_MAN_PAGE}" "$<TARGET_FILE:stagecurtain>"
  DEPENDS stagecurtain bundle
  COMMENT "Writing the manual page")
add_custom_target(man_page ALL DEPENDS "${STAGECURTAIN_MAN_PAGE}")

install(TARGETS stagecurtain RUNTIME DESTINATION "${STAGECURTAIN_INSTALLED_BUNDLE}/Contents/MacOS")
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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Runs the Stagecurtain menu-bar app on a simulated Mac")
set(CPACK_PACKAGE_DESCRIPTION
    "stagecurtain boots a simulated Mac, launches the Stagecurtain menu-bar app on it and lets a person or a script click, type and change the world.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
