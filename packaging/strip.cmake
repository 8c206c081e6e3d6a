cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
# Run by CPack on the staged package: strips the programs the way Debian's
# dh_strip strips programs.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  get_filename_component(name ${file} NAME)
  if(name IN_LIST CPACK_VARDELO_PROGRAMS)
    execute_process(COMMAND ${CPACK_VARDELO_STRIP} --remove-section=.comment --remove-section=.note ${file}
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "could not strip ${file}")
    endif()
  endif()
endforeach()
