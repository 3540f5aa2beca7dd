# What `cmake --install` puts into the prefix, and the Debian package CPack makes of it.
include(GNUInstallDirs)
# The documentation under the package's name, as Debian has it.
set(ksw_docdir ${CMAKE_INSTALL_DATADIR}/doc/ksw-g)

install(TARGETS KSW_G ksw-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop menu's entry and its icon: the SVG, and PNG files drawn from it at build time.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ksw_g.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ksw_g.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(ksw_icon_sizes 16 24 32 48 64 128 256)
set(ksw_icon_pngs)
foreach(size IN LISTS ksw_icon_sizes)
  list(APPEND ksw_icon_pngs ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/ksw_g.png)
endforeach()
add_executable(ksw-icon-png ${CMAKE_SOURCE_DIR}/packaging/IconPng.cpp)
target_link_libraries(ksw-icon-png PRIVATE ksw_gui)
add_custom_command(OUTPUT ${ksw_icon_pngs}
                   # A build tool, not a program under test: what Qt keeps to the end is no
                   # leak to report in the checking build.
                   COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                           $<TARGET_FILE:ksw-icon-png> ${CMAKE_BINARY_DIR}/icons ${ksw_icon_sizes}
                   DEPENDS ksw-icon-png ${CMAKE_SOURCE_DIR}/packaging/ksw_g.svg
                   COMMENT "The icon as PNG files")
add_custom_target(ksw_icons ALL DEPENDS ${ksw_icon_pngs})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# ksw-cli's manual page, made by help2man from its --help and --version.
find_program(HELP2MAN help2man REQUIRED)
set(ksw_man ${CMAKE_BINARY_DIR}/man/ksw-cli.1)
add_custom_command(OUTPUT ${ksw_man}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                   COMMAND ${HELP2MAN} --no-info --section=1
                           "--name=forced harmonic vibration of rod systems on the command line"
                           --output=${ksw_man} $<TARGET_FILE:ksw-cli>
                   DEPENDS ksw-cli
                   COMMENT "The manual page of ksw-cli")
add_custom_target(ksw_man ALL DEPENDS ${ksw_man})
install(FILES ${ksw_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The README with its pictures, and the example structures once the source tree holds them.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${ksw_docdir})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs DESTINATION ${ksw_docdir})
if(EXISTS ${CMAKE_SOURCE_DIR}/structures)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/structures DESTINATION ${ksw_docdir}/examples)
endif()

# cpack -G DEB: a package for Debian 12, its library dependencies read from the programs by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ksw-g)
set(CPACK_PACKAGE_VENDOR "KSW_G developers")
set(CPACK_PACKAGE_CONTACT "KSW_G developers <ksw-g@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "forced harmonic vibration of systems of elastic rods")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "KSW_G computes the steady forced harmonic vibration, without damping, of small systems of\n"
    "straight thin elastic rods and shows the amplitudes of displacements, rotations, forces\n"
    "and moments along the rods, the frequency response and the natural frequencies. ksw-cli\n"
    "computes the same without a window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
