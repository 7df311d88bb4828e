# Run after a test program is linked (cmake -P): asks the program for its
# GoogleTest cases and writes them to a file that the test entries are made
# from when ctest starts (NembWpisyTestow.cmake).
# In: PROGRAM, ENV (the environment: NAME=VALUE|NAME=VALUE...), OUT.
string(REPLACE "|" ";" ENV "${ENV}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${ENV} ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE wyjscie
  ERROR_VARIABLE bledy
  RESULT_VARIABLE wynik
  TIMEOUT 60)
if(NOT wynik EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${wynik}):\n${wyjscie}\n${bledy}")
endif()

# "Suite." on a line of its own, then its cases indented by two spaces; both
# may end in a comment with the type or value parameter.
string(REPLACE ";" "" wyjscie "${wyjscie}")
string(REPLACE "\n" ";" linie "${wyjscie}")
set(przypadki "")
set(zestaw "")
foreach(linia IN LISTS linie)
  string(REGEX REPLACE " *#.*$" "" linia "${linia}")
  if(linia MATCHES "^  +([^ ]+)$")
    if(zestaw)
      string(APPEND przypadki "  \"${zestaw}.${CMAKE_MATCH_1}\"\n")
    endif()
  elseif(linia MATCHES "^([^ ]+)\\.$")
    set(zestaw "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE "${OUT}.tmp" "set(nemb_przypadki\n${przypadki})\n")
file(RENAME "${OUT}.tmp" "${OUT}")
