# The version of every program and of the package, from one place: the
# project's version and the number of commits on the checked-out branch,
# 1.0.N, so each build of a newer commit upgrades the one before. Without
# git (a source tarball) the count is 0 unless VARDELO_VERSION is given.
set(VARDELO_VERSION "" CACHE STRING "The version to build, when not taken from git")
set(vardelo_version ${PROJECT_VERSION}.0)
if(VARDELO_VERSION)
  set(vardelo_version ${VARDELO_VERSION})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE commits RESULT_VARIABLE status
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND commits MATCHES "^[0-9]+$")
      set(vardelo_version ${PROJECT_VERSION}.${commits})
      # A new commit, merge or checkout configures again, so the version
      # follows without a fresh build folder.
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE gitdir RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(status EQUAL 0 AND EXISTS ${gitdir}/logs/HEAD)
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
          CMAKE_CONFIGURE_DEPENDS ${gitdir}/logs/HEAD)
      endif()
    endif()
  endif()
endif()
if(NOT vardelo_version MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "VARDELO_VERSION must be numbers joined by dots, not '${vardelo_version}'")
endif()
