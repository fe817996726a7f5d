# Fails when a parameterised case of the suite TESTS is known only by its index:
# its CTest name would say nothing about the case it runs. Cases get names from
# the name generator of their INSTANTIATE_TEST_SUITE_P.
cmake_minimum_required(VERSION 3.25)

set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${TESTS} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TESTS} cannot list its tests: ${result}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(unnamed "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*\\.)")
        set(suite ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  ([^ ]+/[0-9]+)( |$)")
        list(APPEND unnamed "${suite}${CMAKE_MATCH_1}")
    endif()
endforeach()
if(unnamed)
    list(JOIN unnamed "\n  " shown)
    message(FATAL_ERROR "Parameterised cases without a name:\n  ${shown}")
endif()
