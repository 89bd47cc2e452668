# Fails unless the module's dynamic symbol table defines exactly the names of the export list (each
# "data" one as data, the others as code), and unless the module holds none of the tool's row
# reporting. Run as: cmake -DNM=<nm> -DMODULE=<file> -DEXPORTS=<src/shell/exports.txt> -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${MODULE}
                OUTPUT_VARIABLE listing ERROR_VARIABLE problem RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${MODULE}: ${problem}")
endif()

set(found "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9A-Fa-f]* *([A-Za-z]) (.+)$")
    list(APPEND found "${CMAKE_MATCH_2}")
    set("kind_${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT found)

file(STRINGS ${EXPORTS} export_lines REGEX "^[A-Za-z]")
set(expected "")
foreach(line IN LISTS export_lines)
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(GET words 0 name)
  list(APPEND expected ${name})
  if(line MATCHES "[ \t]data$")
    set(want D)
    set(want_text "initialised data (D)")
  else()
    set(want T)
    set(want_text "code (T)")
  endif()
  if(DEFINED kind_${name} AND NOT kind_${name} STREQUAL want)
    message(FATAL_ERROR "${name} is of kind '${kind_${name}}', expected ${want_text}")
  endif()
endforeach()
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "${MODULE} defines the dynamic symbols [${found}], expected exactly "
                      "[${expected}] (${EXPORTS}). Check the export attributes.")
endif()
message(STATUS "${MODULE} exports exactly: ${found}")

# What only the tool needs (why a row is dropped, row reports) stays out of the module.
execute_process(COMMAND ${NM} -C ${MODULE} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(status EQUAL 0 AND symbols MATCHES "(RuleViolation|RuleCheck|RuleReport|RowReport|[a-z]+Violation\\()")
  message(FATAL_ERROR "${MODULE} holds tool code: ${CMAKE_MATCH_1}")
endif()
