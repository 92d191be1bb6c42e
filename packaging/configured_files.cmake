# pq_install_configured(TEMPLATE DESTINATION COMPONENT): installs TEMPLATE (without its
# .in) into DESTINATION with @PQ_BINDIR@ and @PQ_SYSCONFDIR@ replaced by the folders of
# the prefix being installed to, decided when installing: a package's /usr gets /usr/bin
# and /etc, `cmake --install --prefix DIR` gets DIR/bin and DIR/etc. A DESTINATION that
# starts with "etc" lands in that configuration folder.
function(pq_install_configured template destination component)
  get_filename_component(name ${template} NAME_WLE)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${template})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/configured)
  install(CODE "
    set(pq_prefix \"\${CMAKE_INSTALL_PREFIX}\")
    if(pq_prefix STREQUAL \"/usr\")
      set(PQ_SYSCONFDIR /etc)
    else()
      set(PQ_SYSCONFDIR \"\${pq_prefix}/etc\")
    endif()
    set(PQ_BINDIR \"\${pq_prefix}/bin\")
    set(pq_destination [[${destination}]])
    if(pq_destination MATCHES \"^etc(/|$)\")
      string(REGEX REPLACE \"^etc\" \"\${PQ_SYSCONFDIR}\" pq_destination \"\${pq_destination}\")
    else()
      set(pq_destination \"\${pq_prefix}/\${pq_destination}\")
    endif()
    configure_file([[${source}]] [[${work}/${name}]] @ONLY)
    file(INSTALL [[${work}/${name}]] DESTINATION \"\${pq_destination}\")
  " COMPONENT ${component})
endfunction()
