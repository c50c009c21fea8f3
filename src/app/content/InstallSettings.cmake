# Writes the installation's settings when installing, naming the content's folders under the
# prefix the installation goes to (given at install time, which may differ from the configured
# one). LUMVEX_DATA_DIR and LUMVEX_SETTINGS_TEMPLATE come from CMakeLists.txt.
set(installed "${CMAKE_INSTALL_PREFIX}/${LUMVEX_DATA_DIR}")
set(shipped_workspaces "${installed}/Workspaces")
set(shipped_macros "${installed}/Macros")
set(shipped_print_templates "${installed}/Print Templates")
set(settings "$ENV{DESTDIR}${installed}/Ondix/Lumivex/16.0/settings.xml")
message(STATUS "Installing: ${settings}")
configure_file("${LUMVEX_SETTINGS_TEMPLATE}" "${settings}" @ONLY)
