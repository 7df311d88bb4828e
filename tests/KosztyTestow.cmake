# Read by ctest with each test program's list of cases
# (cmake/NembWpisyTestow.cmake): the cases that run longest under the
# sanitizers are test entries of their own with a cost, so that ctest starts
# them first and a run on few cores does not end waiting on one of them; the
# other cases run together, one entry per suite. After its first run ctest
# keeps its own measured costs (Testing/Temporary/CTestCostData.txt).
# Seconds, measured on a busy machine; each pattern is a regular expression
# over the case's name, Suite.Case.
set(nemb_koszty
  "^AutoDyzurny\\.PoniedzialekPrzechodziPrzezStacje$"                    223
  "^Niezawodnosc\\.ARandomDayRunsTheSameWithASaveAndALoadEveryTenMinutes$" 95
  "^StanStacji\\.DamagedFilesAreRefusedWithNothingChanged$"                65
  "^LosowaObsluga/DzienLosowejObslugi\\."                                 40
  "^AutoDyzurny\\.PodejmujeWczytanaStacje$"                                38
  "^PoleDrogi\\.AVehicleOnARoutesFieldKeepsOrPutsItsSignalAtStop$"          60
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

# The suites that run longest as a whole (their other cases together), in
# the same seconds.
set(nemb_koszty_zestawow
  Bezpieczenstwo     37
  LosowaObsluga      12
  StacjaTest          8
  StacjaReakcji       8
  Scenariusze         7
  StanStacji          6
  StacjaNagrywana     6
  PrzebiegiTest       6
  SygnalyTest         6
  KomunikatyOdczytu   5
  AkcjeTest           5
  StationTest         5
  WskazaniaTest       4)
