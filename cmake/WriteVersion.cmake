# Writes OUTPUT, a header with the version and the commit the build is made from, at every build
# (a new commit needs no new configure) but touching the file only when its text changes.
# A source tree without git (a tarball) is built from an "unknown" commit.
#   cmake -DVERSION=1.0.0 -DSOURCE_DIR=... -DOUTPUT=.../KswVersion.h -P WriteVersion.cmake
set(commit unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed)
    set(commit ${head})
    # Changes not committed yet: the commit alone does not tell what was built.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} diff --quiet HEAD --
                    RESULT_VARIABLE dirty ERROR_QUIET)
    if(dirty)
      string(APPEND commit "-modified")
    endif()
  endif()
endif()
string(CONCAT text "#pragma once\n\n// The version and the commit this build was made from.\n"
         "constexpr const char* KswVersionText = \"${VERSION} (commit ${commit})\";\n")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}")
