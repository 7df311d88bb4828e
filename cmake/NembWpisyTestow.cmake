# Read by ctest: one test entry per GoogleTest suite, which runs all its cases
# in one process, since under the sanitizers a process start costs more than
# most cases. The long cases named in tests/KosztyTestow.cmake are entries of
# their own, named Suite.Case, with their costs, so that ctest starts them
# first and spreads them over the cores; the longest suites get their costs
# from there too. The output names each case as it starts, so a case that
# ends the process (a sanitizer's report) is named as well as one that fails.
# In: nemb_nazwa (the program's target), nemb_program, nemb_uruchom (the
# launcher before the program), nemb_katalog (the working folder), nemb_lista
# (from NembListaTestow.cmake), nemb_zrodla (the project's sources).
if(NOT EXISTS "${nemb_lista}")
  add_test("${nemb_nazwa}_NOT_BUILT" "${nemb_nazwa}_NOT_BUILT")
  return()
endif()
include("${nemb_lista}")
include("${nemb_zrodla}/tests/KosztyTestow.cmake")
list(LENGTH nemb_koszty nemb_n)

set(nemb_zestawy "")
foreach(nemb_p IN LISTS nemb_przypadki)
  # Neither the suite's name nor the case's has a dot.
  string(REGEX MATCH "^[^.]*\\." nemb_z "${nemb_p}")
  string(REGEX REPLACE "\\.$" "" nemb_z "${nemb_z}")
  set(nemb_koszt 0)
  set(nemb_i 0)
  while(nemb_i LESS nemb_n)
    list(GET nemb_koszty ${nemb_i} nemb_wzor)
    if(nemb_p MATCHES "${nemb_wzor}")
      math(EXPR nemb_j "${nemb_i} + 1")
      list(GET nemb_koszty ${nemb_j} nemb_koszt)
      break()
    endif()
    math(EXPR nemb_i "${nemb_i} + 2")
  endwhile()
  list(FIND nemb_zestawy "${nemb_z}" nemb_k)
  if(nemb_k EQUAL -1)
    list(APPEND nemb_zestawy "${nemb_z}")
    set("nemb_dlugie_${nemb_z}" "")
    set("nemb_krotkie_${nemb_z}" 0)
  endif()
  if(nemb_koszt)
    add_test("${nemb_p}" ${nemb_uruchom} "${nemb_program}" "--gtest_filter=${nemb_p}")
    set_tests_properties("${nemb_p}" PROPERTIES WORKING_DIRECTORY "${nemb_katalog}" COST ${nemb_koszt}
                         SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    list(APPEND "nemb_dlugie_${nemb_z}" "${nemb_p}")
  else()
    math(EXPR "nemb_krotkie_${nemb_z}" "${nemb_krotkie_${nemb_z}} + 1")
  endif()
endforeach()

foreach(nemb_z IN LISTS nemb_zestawy)
  if(nemb_krotkie_${nemb_z} EQUAL 0)
    continue()
  endif()
  set(nemb_filtr "${nemb_z}.*")
  if(nemb_dlugie_${nemb_z})
    string(REPLACE ";" ":" nemb_bez "${nemb_dlugie_${nemb_z}}")
    string(APPEND nemb_filtr "-${nemb_bez}")
  endif()
  add_test("${nemb_z}" ${nemb_uruchom} "${nemb_program}" "--gtest_filter=${nemb_filtr}")
  set_tests_properties("${nemb_z}" PROPERTIES WORKING_DIRECTORY "${nemb_katalog}")
  list(FIND nemb_koszty_zestawow "${nemb_z}" nemb_k)
  if(nemb_k GREATER -1)
    math(EXPR nemb_k "${nemb_k} + 1")
    list(GET nemb_koszty_zestawow ${nemb_k} nemb_koszt)
    set_tests_properties("${nemb_z}" PROPERTIES COST ${nemb_koszt})
  endif()
endforeach()
