# Fails unless the module's dynamic symbol table defines exactly linkVersion (as data) and the
# three callbacks (as code), and unless the module holds none of the tool's row reporting.
# Run as: cmake -DNM=<nm> -DMODULE=<file> -P check_exports.cmake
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

set(expected linkVersion onComment onFrame onInitFinished)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "${MODULE} defines the dynamic symbols [${found}], expected exactly "
                      "[${expected}]. Check src/shell/exports.map and the export attributes.")
endif()
if(NOT kind_linkVersion STREQUAL "D")
  message(FATAL_ERROR "linkVersion is of kind '${kind_linkVersion}', expected initialised data (D)")
endif()
foreach(callback onComment onFrame onInitFinished)
  if(NOT kind_${callback} STREQUAL "T")
    message(FATAL_ERROR "${callback} is of kind '${kind_${callback}}', expected code (T)")
  endif()
endforeach()
message(STATUS "${MODULE} exports exactly: ${found}")

# What only the tool needs (why a row is dropped, row reports) stays out of the module.
execute_process(COMMAND ${NM} -C ${MODULE} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(status EQUAL 0 AND symbols MATCHES "(RuleViolation|RuleCheck|RuleReport|RowReport|[a-z]+Violation\\()")
  message(FATAL_ERROR "${MODULE} holds tool code: ${CMAKE_MATCH_1}")
endif()
