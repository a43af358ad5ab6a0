# Builds one layer probe (cmake -DBUILD_DIR= -DTARGET= -DEXPECT= -P check_probe.cmake): EXPECT is
# "builds", or what the compiler must say when it refuses the probe.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "builds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build but does not:\n${output}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} builds, but must fail with \"${EXPECT}\"")
elseif(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "${TARGET} fails, but not with \"${EXPECT}\":\n${output}")
endif()
