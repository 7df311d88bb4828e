# Read by ctest after each suite's list of tests: the tests that run longest
# under the sanitizers get a cost, so that ctest starts them first and a run
# on few cores does not end waiting on one of them. After its first run ctest
# keeps its own measured costs (Testing/Temporary/CTestCostData.txt).
# Seconds, measured on a busy machine; each pattern is a regular expression
# over the test's name.
set(nemb_koszty
  "^AutoDyzurny\\.PoniedzialekPrzechodziPrzezStacje$"                    223
  "^StanStacji\\.DamagedFilesAreRefusedWithNothingChanged$"                65
  "^AutoDyzurny\\.PodejmujeWczytanaStacje$"                                38
  "^Niezawodnosc\\.HoursOfTrafficRunTheSameAcrossSavesAndLoads$"           35
  "^RozkladTygodnia\\.PostsTakeUpTheirTrainsOfTheDay$"                     30
  "^Niezawodnosc\\.AtFaultLevel10"                                         21
  "^StateFileTest\\.AutosaveAtEveryMultipleOfThePeriod$"                   20
  "^SkryptyStacji/ZapisWczytanie\\.ChangesNothingOfTheRun/"                18
  "^RozkladTygodnia\\.TrainsFromThePostsRunTheLinesInTheirTimetables"      18
  "^StanStacji\\.ExtraTrainsTravelWithTheFile$"                            18
  "^StanStacji\\.SaveLoadSaveGivesTheSameBytesAndTheSameFuture$"           15
  "^WskazaniaTest\\.EverySwitchShowsItsUnits"                              12
  "^PrzebiegiTest\\.EveryAlternativeSetsOnItsConditions"                   12
  "^StateBlock\\.EveryTruncatedBlockIsRefusedWithoutAnyChange$"            11
  "^BuiltInStation/GoldenStationTraces\\.MatchTheStoredTrace/"             10
  "^PrzebiegMyszaTest\\.RouteASetByItsStartButton"                         10)

foreach(test IN LISTS nemb_testy)
  set(koszt 0)
  set(i 0)
  list(LENGTH nemb_koszty n)
  while(i LESS n)
    list(GET nemb_koszty ${i} wzor)
    math(EXPR j "${i} + 1")
    if(test MATCHES "${wzor}")
      list(GET nemb_koszty ${j} koszt)
      break()
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  if(koszt)
    set_tests_properties("${test}" PROPERTIES COST ${koszt})
  endif()
endforeach()
