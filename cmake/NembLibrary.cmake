# Every folder of src/ is one library made of the .cpp files lying in it, so a
# new source file needs no edit of any CMake file. Sub-folders (such as qt/)
# are libraries of their own.
function(nemb_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest program per folder of tests/, from every .cpp file in it.
function(nemb_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE NEMB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Tests run headless: the environment goes in through the launcher, which
  # serves both the listing of the cases and the runs. The list is taken
  # after each link; ctest makes its entries from it (NembWpisyTestow.cmake).
  set(env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
      LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp)
  set(lista ${CMAKE_CURRENT_BINARY_DIR}/${name}_przypadki.cmake)
  string(REPLACE ";" "|" env_arg "${env}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DPROGRAM=$<TARGET_FILE:${name}>" "-DENV=${env_arg}" -DOUT=${lista}
            -P ${PROJECT_SOURCE_DIR}/cmake/NembListaTestow.cmake
    VERBATIM)
  set(wpisy ${CMAKE_CURRENT_BINARY_DIR}/${name}_wpisy.cmake)
  file(GENERATE OUTPUT ${wpisy} CONTENT
"set(nemb_nazwa ${name})
set(nemb_program [==[$<TARGET_FILE:${name}>]==])
set(nemb_uruchom [==[${CMAKE_COMMAND}]==] -E env ${env})
set(nemb_katalog [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(nemb_lista [==[${lista}]==])
set(nemb_zrodla [==[${PROJECT_SOURCE_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/NembWpisyTestow.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${wpisy})
endfunction()

# Sources that define a file-local name another source of the same target
# defines too: in a batched build (NEMB_UNITY) they are compiled on their own.
# Call it in the folder that creates the target, with names relative to it.
function(nemb_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
