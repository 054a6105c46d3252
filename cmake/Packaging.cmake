# The Debian package (`make package`): the one program, its menu entry, its icons and its
# AppStream description. Only the `noctavia` component goes in, so the test host and the build
# tools never ship.
include(GNUInstallDirs)

set(NOCTAVIA_RELEASE_DATE 2026-12-14)  # of the release named by product.json's version
set(NOCTAVIA_ICON_SIZES 16 24 32 48 64 128 256 512)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS noctavia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT noctavia)

# The desktop entry and the AppStream file are named after the application id (cmake/Product.cmake).
configure_file(${packaging_dir}/app.desktop.in ${packaging_out}/${NOCTAVIA_APP_ID}.desktop @ONLY)
install(FILES ${packaging_out}/${NOCTAVIA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT noctavia)
configure_file(${packaging_dir}/app.metainfo.xml.in ${packaging_out}/${NOCTAVIA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_out}/${NOCTAVIA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT noctavia)

# The copyright file names the program's licence and, from content/provenance.json, the source,
# author and licence of every real picture embedded in the program.
find_program(NODE node REQUIRED)
add_custom_command(OUTPUT ${packaging_out}/copyright
  COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/scripts/picture-docs.mjs copyright ${packaging_out}/copyright
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/picture-docs.mjs ${PROJECT_SOURCE_DIR}/content/provenance.json
          ${PROJECT_SOURCE_DIR}/LICENSE
  VERBATIM)
add_custom_target(noctavia-copyright ALL DEPENDS ${packaging_out}/copyright)
install(FILES ${packaging_out}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/noctavia COMPONENT noctavia)

# The theme icons are named after the application id, which is what the desktop entry asks for.
foreach(size IN LISTS NOCTAVIA_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/icons/hicolor/${size}x${size}/apps/noctavia.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${NOCTAVIA_APP_ID}.png COMPONENT noctavia)
endforeach()

# One script serves as postinst and postrm; dpkg knows them by file name.
foreach(script postinst postrm)
  configure_file(${packaging_dir}/debian/refresh-desktop-caches ${packaging_out}/debian/${script}
    COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME noctavia)
set(CPACK_PACKAGE_VENDOR ${NOCTAVIA_COMPANY})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};noctavia;/")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline encyclopedia of space objects")
# Kept under 80 columns: dpkg shows each line of the long description as it stands.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Noctavia is an Observatory Console for 505 space objects: planets, moons,"
  "stars, galaxies, black holes, spacecraft, asteroids and comets, clusters and"
  "other phenomena. Each record has a summary, a picture, its measured"
  "parameters and related records; records can be searched and saved."
  "The catalogue ships with the program and works offline; a live feed shows"
  "the astronomy picture of the day and spaceflight headlines.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "noctavia <noctavia@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the boot video (H.264 and AAC in MP4) needs
# GStreamer plugins that WebKitGTK only recommends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, gstreamer1.0-gl")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${packaging_out}/debian/postinst;${packaging_out}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
