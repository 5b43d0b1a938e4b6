# The case check on the real cli_test.sh (it passes) and on a copy with a label its
# list does not take (configuration must fail, naming the label).
#
#   cmake -DSCRIPT=cli_test.sh -DCHECK=cli_cases.cmake -DWORK=DIR -P cli_cases_test.cmake

function(expect_check script should_pass expected_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSCRIPT=${script} -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(should_pass AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check fails on ${script}:\n${errors}")
  elseif(NOT should_pass AND result EQUAL 0)
    message(FATAL_ERROR "the check passes on ${script}, whose label is not listed")
  elseif(NOT should_pass AND NOT errors MATCHES "${expected_text}")
    message(FATAL_ERROR "the check does not name the unlisted label:\n${errors}")
  endif()
endfunction()

expect_check(${SCRIPT} TRUE "")

file(READ ${SCRIPT} text)
foreach(label "Lpt1_device" "lpt1-device" "spare | lpt1-device" "parallel_port |lpt2")
  string(REPLACE "\n*)\n" "\n${label})\n  ;;\n*)\n" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "no \"*)\" label in ${SCRIPT} to put a case before")
  endif()
  string(MAKE_C_IDENTIFIER "${label}" file_name)
  file(WRITE ${WORK}/${file_name}.sh "${changed}")
  expect_check(${WORK}/${file_name}.sh FALSE "labels not listed: \\[[^]]*(lpt|Lpt)")
endforeach()
