# Writes a header that holds a text file as a std::string_view, so that the tool carries the file
# and writes it out unchanged.
#   cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P embed_text.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds )embedded\", which ends the raw string it is put in")
endif()
get_filename_component(source "${INPUT}" NAME)
set(content "// Generated at build time from ${source} by cmake/embed_text.cmake.\n#pragma once\n\n#include <string_view>\n\nnamespace vestaro::tool {\n\ninline constexpr std::string_view ${NAME} = R\"embedded(${text})embedded\";\n\n}  // namespace vestaro::tool\n")
include("${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake")
write_if_changed("${OUTPUT}" "${content}")
