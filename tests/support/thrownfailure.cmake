# Runs PROGRAM, a test whose function throws a BookError: the run must end with status 1 and the
# error's message, never by std::terminate (an abort, with no word of what was thrown).
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "the run ended with \"${status}\", not 1:\n${out}")
endif()
if(NOT out MATCHES "BookError: orvane.mdb is damaged: thrown on purpose")
  message(FATAL_ERROR "the run did not say what was thrown:\n${out}")
endif()
message(STATUS "a thrown BookError fails the run with its message")
