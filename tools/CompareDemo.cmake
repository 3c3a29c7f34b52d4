# Runs the demo bot and fails unless it writes exactly the bundled demo script.
execute_process(COMMAND ${BOT} OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the demo bot failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "res/demo/demo.zts is stale: regenerate it with zaptile3-demo-bot > res/demo/demo.zts")
endif()
