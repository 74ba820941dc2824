# Install rules: the program, its manual page, the sample files, the desktop entry and
# the icon, in the usual places below the prefix.
include(GNUInstallDirs)

if(TARGET veltrix)
  install(TARGETS veltrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Manual pages and the changelog are installed compressed, as Debian's tools expect.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_page ${CMAKE_BINARY_DIR}/veltrix.1.gz)
add_custom_command(
  OUTPUT ${man_page}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/veltrix.1 > ${man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/veltrix.1
  COMMENT "Compressing the manual page")
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")

# The icon is drawn by the program's own font and colours.
add_executable(make-icon ${PROJECT_SOURCE_DIR}/tools/icon/make_icon.cpp)
target_link_libraries(make-icon PRIVATE veltrix_machine veltrix_options)
set(icon ${CMAKE_BINARY_DIR}/veltrix.png)
add_custom_command(
  OUTPUT ${icon}
  COMMAND make-icon ${icon}
  DEPENDS make-icon
  COMMENT "Drawing the icon")
add_custom_target(veltrix-install-files ALL DEPENDS ${man_page} ${changelog} ${icon})

install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/veltrix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/veltrix/examples
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
