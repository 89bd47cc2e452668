# write_if_changed(FILE CONTENT): writes the file only when its content differs, so that what
# depends on it is built again only when it changed.
function(write_if_changed file content)
  set(old "")
  if(EXISTS "${file}")
    file(READ "${file}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${file}" "${content}")
  endif()
endfunction()
