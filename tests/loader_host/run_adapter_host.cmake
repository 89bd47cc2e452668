# Makes the loader host's game in WORK and plays it with ADAPTER_HOST, the adapter ADAPTER and the
# module MODULE (each program run through EMULATOR, if set); fails unless every check of the run
# passed.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EMULATOR} ${HOST} make-game ${WORK} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "vestaro_loader_host make-game ${WORK} failed (${made})")
endif()
execute_process(COMMAND ${EMULATOR} ${ADAPTER_HOST} ${ADAPTER} ${MODULE} ${WORK}/poses.dump
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the adapter host did not paint the party through the adapter (exit ${ran})")
endif()
if(NOT out MATCHES "loader host: 2 passes after the frames 1, 2, 2, 2, 5, 2, 2")
  message(FATAL_ERROR "the adapter host ran no battle passes")
endif()
