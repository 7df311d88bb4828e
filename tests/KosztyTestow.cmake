# Read by ctest after each suite's list of tests: the tests that run longest
# under the sanitizers get a cost, so that ctest starts them first and a run
# on few cores does not end waiting on one of them. After its first run ctest
# keeps its own measured costs (Testing/Temporary/CTestCostData.txt).
# Seconds, roughly, on a busy machine; each pattern is a regular expression
# over the test's name.
set(nemb_koszty
  "^AutoDyzurny\\.PoniedzialekPrzechodziPrzezStacje$"                  223
  "^StanStacji\\.DamagedFilesAreRefusedWithNothingChanged$"              180
  "^RozkladTygodnia\\.PostsTakeUpTheirTrainsOfTheDay$"                   100
  "^StateFileTest\\.AutosaveAtEveryMultipleOfThePeriod$"                 70
  "^RozkladTygodnia\\.TrainsFromThePostsRunTheLinesInTheirTimetables"    60
  "^SkryptyStacji/ZapisWczytanie\\.ChangesNothingOfTheRun/"              45
  "^StanStacji\\.SaveLoadSaveGivesTheSameBytesAndTheSameFuture$"         43
  "^StateBlock\\.EveryTruncatedBlockIsRefusedWithoutAnyChange$"          30
  "^StateBlock\\.CorruptedBlocksAreRefusedWholeOrReadSoundly$"           28
  "^NarzedzieStanowStartowych\\.MakesAStateThatLoads$"                   21
  "^RozkazyStacji\\.AnOrderSDictatedByRadio"                             20
  "^Table/LampLayoutAspects\\.ShowTheExpectedLampsAndIndication/zpcpb-p" 20
  "^LookAheadIndex\\.SameEntriesAsTheFullScanEverywhereOnTheStation$"    17
  "^StationTest\\.ErrorInAPhaseIsReportedWithItsPlaceAndLocksTheEngine$" 17
  "^StanStacji\\.StationRunSavesAndLoads$"                               16
  "^BuiltInStation/GoldenStationTraces\\.MatchTheStoredTrace/"           15
  "^RaspStacji\\.TheStateFileCarriesTheRecord"                           15
  "^StanStacji\\.MessagesNameTheBlockOrSection$"                         15
  "^NumberText\\.IndependentOfTheCLocale$"                               15)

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
