# The cases of cli_test.sh, as the script lists them (cli_test.sh --list), checked
# against every label of its case statement as CMake reads them: a label the list
# lacks (a character its pattern does not take, a slip in the "one | two)" form)
# would otherwise never run, and nothing would say so.
#
#   solvarin_cli_cases(SCRIPT OUT_VAR)
#   cmake -DSCRIPT=cli_test.sh -P cli_cases.cmake     the same check on its own

function(solvarin_cli_cases script out_var)
  execute_process(COMMAND bash ${script} --list
                  OUTPUT_VARIABLE listed RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} --list failed: ${result}")
  endif()
  string(REGEX REPLACE "\n$" "" listed "${listed}")
  string(REPLACE "\n" ";" listed "${listed}")

  # A label is an unindented line of the case statement over the case name that
  # ends in ")"; "*)" takes every other name.
  file(STRINGS ${script} lines REGEX "^(case \"\\$case_name\" in|esac|[^ \t#].*\\))$")
  set(labelled "")
  set(in_cases FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^case ")
      set(in_cases TRUE)
    elseif(line STREQUAL "esac")
      set(in_cases FALSE)
    elseif(in_cases AND NOT line STREQUAL "*)")
      string(REGEX REPLACE "\\)$" "" line "${line}")
      string(REPLACE "|" ";" names "${line}")
      foreach(name IN LISTS names)
        string(STRIP "${name}" name)
        list(APPEND labelled "${name}")
      endforeach()
    endif()
  endforeach()
  if(NOT labelled)
    message(FATAL_ERROR "no case labels found in ${script}")
  endif()

  set(unlisted ${labelled})
  list(REMOVE_ITEM unlisted ${listed})
  set(unlabelled ${listed})
  list(REMOVE_ITEM unlabelled ${labelled})
  set(repeated ${labelled})
  list(REMOVE_DUPLICATES repeated)
  list(LENGTH repeated distinct)
  list(LENGTH labelled all)
  if(unlisted OR unlabelled OR NOT distinct EQUAL all)
    message(FATAL_ERROR "The cases of ${script} and its --list disagree: "
            "labels not listed: [${unlisted}]; listed without a label: [${unlabelled}]; "
            "${all} labels, ${distinct} distinct. Case names are lower-case letters, "
            "digits and underscores.")
  endif()
  set(${out_var} ${listed} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  solvarin_cli_cases(${SCRIPT} cases)
endif()
