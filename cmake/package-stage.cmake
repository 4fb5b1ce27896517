# Runs inside cpack on the staged tree (CPACK_TEMPORARY_INSTALL_DIRECTORY) before it
# is packed: Debian wants man pages and changelogs compressed with gzip -9n (no name,
# no time stamp, so the package is reproducible) and a copyright file in doc/.
find_program(GZIP gzip REQUIRED)
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB pages ${root}/share/man/man1/*.1)
foreach(page ${pages})
  execute_process(COMMAND ${GZIP} -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(doc ${root}/share/doc/moxtane)
file(MAKE_DIRECTORY ${doc})
file(COPY ${CPACK_MOXTANE_PACKAGING_DIR}/copyright DESTINATION ${doc})
file(COPY ${CPACK_MOXTANE_PACKAGING_DIR}/changelog DESTINATION ${doc})
execute_process(COMMAND ${GZIP} -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${doc}/copyright ${doc}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
