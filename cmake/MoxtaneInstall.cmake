# cmake --install: the programs in bin/, the companion library and the tag readers in
# lib/moxtane/ (the programs look for them there, relative to their own folder), and the
# data of data/ and doc/ in their XDG places under share/.
install(TARGETS moxtane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS QEV_XP moxtane-tagreaders LIBRARY DESTINATION lib/moxtane)
install(TARGETS moxtane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
