# pq_man_page(PROGRAM SECTION COMPONENT): installs docs/man/PROGRAM.SECTION, compressed as
# Debian wants it, with the package of COMPONENT, and adds the test that every option of
# `PROGRAM --help` is in the page's OPTIONS and every option there is in --help. A new
# program's page is its file plus one call.
function(pq_man_page program section component)
  if(NOT TARGET ${program})
    return()  # a program this build leaves out (panelquest-load without PQ_BUILD_BENCH)
  endif()
  set(page ${CMAKE_SOURCE_DIR}/docs/man/${program}.${section})
  set(compressed ${CMAKE_BINARY_DIR}/man/${program}.${section}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${page} > ${compressed}
    DEPENDS ${page}
    COMMENT "Compressing the ${program}(${section}) man page")
  add_custom_target(pq_man_${program} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
  if(PQ_BUILD_TESTS)
    add_test(NAME ManPage.${program}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/man_page_test.sh $<TARGET_FILE:${program}> ${page})
    set_tests_properties(ManPage.${program} PROPERTIES LABELS packaging TIMEOUT 60)
  endif()
endfunction()
