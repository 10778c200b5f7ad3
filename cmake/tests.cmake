# One test program for each floor, the benchmarks and the fuzz targets. None is part of the default build.
enable_testing()
include(GoogleTest)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(tarnholm_test_settings INTERFACE)
target_include_directories(tarnholm_test_settings INTERFACE tests)
target_link_libraries(tarnholm_test_settings INTERFACE GTest::gmock PkgConfig::HTTPLIB)
add_precompiled_header(tarnholm_test_precompiled ${TARNHOLM_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(tarnholm_test_precompiled PUBLIC tarnholm_test_settings)
set_target_properties(tarnholm_test_precompiled PROPERTIES EXCLUDE_FROM_ALL ON)

function(add_test_program name)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
    target_precompile_headers(${name} REUSE_FROM tarnholm_test_precompiled)
endfunction()

# Labels, each with a time-out some times what its longest test takes on a loaded machine: unit, the tests of one
# floor; game, those that play the whole game; pixels, those that compare every frame's pixels drawn in two ways. On a
# first run, before CTest has timed them, the longest labels start first.
set(unit_timeout 180)
set(game_timeout 600)
set(pixels_timeout 600)
set(game_floors session app)
set(pixel_tests "Redrawing*.*:DrawingPaths.*")
set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

add_custom_target(tests)
set(support tarnholm_test_settings)
foreach(floor IN LISTS TARNHOLM_FLOORS)
    # What a floor's tests keep in support/ also serves the tests of every later floor.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${floor}/support/*.cpp)
    if(sources)
        add_library(${floor}_test_support STATIC EXCLUDE_FROM_ALL ${sources})
        target_link_libraries(${floor}_test_support PUBLIC ${support} tarnholm_${floor})
        target_precompile_headers(${floor}_test_support REUSE_FROM tarnholm_test_precompiled)
        set(support ${floor}_test_support)
    endif()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${floor}/*_test.cpp)
    list(FILTER sources EXCLUDE REGEX "/support/")
    if(sources)
        add_test_program(${floor}_tests ${sources})
        target_link_libraries(${floor}_tests PRIVATE ${support} tarnholm_${floor} GTest::gmock_main)
        if(floor IN_LIST game_floors)
            # Those that play the game; the pixel-equality tests apart.
            gtest_discover_tests(${floor}_tests TEST_FILTER -${pixel_tests} ${discovery} PROPERTIES LABELS game
                                 COST 10 TIMEOUT ${game_timeout} ENVIRONMENT LC_ALL=C)
            if(floor STREQUAL app)
                gtest_discover_tests(${floor}_tests TEST_FILTER ${pixel_tests} ${discovery} PROPERTIES LABELS pixels
                                     COST 100 TIMEOUT ${pixels_timeout} ENVIRONMENT LC_ALL=C)
            endif()
        else()
            gtest_discover_tests(${floor}_tests ${discovery} PROPERTIES LABELS unit TIMEOUT ${unit_timeout}
                                 ENVIRONMENT LC_ALL=C)
        endif()
        add_dependencies(tests ${floor}_tests)
    endif()
endforeach()

file(GLOB sources CONFIGURE_DEPENDS bench/*.cpp)
if(sources)
    add_test_program(tarnholm_bench ${sources})
    target_link_libraries(tarnholm_bench PRIVATE ${support} tarnholm_app benchmark::benchmark_main)
endif()

if(TARNHOLM_FUZZ)
    add_custom_target(fuzzers)
    file(GLOB sources CONFIGURE_DEPENDS tests/fuzz/*_fuzz.cpp)
    foreach(source IN LISTS sources)
        cmake_path(GET source STEM name)
        add_test_program(${name} ${source})
        target_link_libraries(${name} PRIVATE ${support} tarnholm_app -fsanitize=fuzzer)
        add_dependencies(fuzzers ${name})
    endforeach()
endif()
add_test(NAME Floors.IncludeOnlyEarlierFloors COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-floors)
set_tests_properties(Floors.IncludeOnlyEarlierFloors PROPERTIES LABELS unit TIMEOUT ${unit_timeout})

# Under the sanitizers the pixel-equality tests watch a few frames, and the sweep of damaged saves changes every 31st
# byte; the optimised build's test program, which ./test builds beside this one, watches every frame and changes every
# byte.
if(TARNHOLM_SANITIZE)
    set(TARNHOLM_OPTIMISED_TESTS ${PROJECT_SOURCE_DIR}/build/release/app_tests
        CACHE FILEPATH "The optimised build's program of the tests that play the game")
    add_executable(optimised_app_tests IMPORTED)
    set_target_properties(optimised_app_tests PROPERTIES IMPORTED_LOCATION ${TARNHOLM_OPTIMISED_TESTS})
    gtest_discover_tests(optimised_app_tests TEST_PREFIX Optimised. TEST_FILTER ${pixel_tests} ${discovery}
                         PROPERTIES LABELS pixels COST 100 TIMEOUT ${pixels_timeout} ENVIRONMENT LC_ALL=C)
    gtest_discover_tests(optimised_app_tests TEST_PREFIX Optimised. TEST_FILTER DamagedSaves.EveryChangedByte*
                         ${discovery} PROPERTIES LABELS game COST 10 TIMEOUT ${game_timeout} ENVIRONMENT LC_ALL=C)
endif()
