# Runs in CPack's staging folder before the package is made: Debian wants manual pages
# compressed at the highest level and without a time stamp.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER files INCLUDE REGEX "/share/man/man[^/]*/[^/]+$")
list(FILTER files EXCLUDE REGEX "\\.gz$")
foreach(page IN LISTS files)
    execute_process(COMMAND gzip -9 -n -f "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
