# Runs one test binary's quickest case with its temporary folder set to a scratch folder, and fails
# if the process left anything there: each test process makes a fresh data folder and must remove
# it when it ends (under node too, where that needs the runtime to exit with main).
#   -DBINARY=<test binary>  [-DEMULATOR=<runner;args>]  -DSCRATCH=<empty folder to use>
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(ENV{TMPDIR} "${SCRATCH}")
execute_process(COMMAND ${EMULATOR} "${BINARY}" --gtest_filter=-* RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB left RELATIVE "${SCRATCH}" "${SCRATCH}/*")
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${BINARY} failed (${result}):\n${output}")
endif()
if(left)
  message(FATAL_ERROR "${BINARY} left in its temporary folder: ${left}")
endif()
