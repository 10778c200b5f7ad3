# What every target is compiled with. The flags are global because all floors share one precompiled header.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Prices and timers are single-precision formulas whose results must not depend on fused multiply-adds.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold)

if(TARNHOLM_SANITIZE)
    add_compile_options(-Werror -gline-tables-only -fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TARNHOLM_THREAD_SANITIZE)
    add_compile_options(-Werror -g -O1 -fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(TARNHOLM_FUZZ)
    set(TARNHOLM_COVERAGE_IGNORED ${CMAKE_CURRENT_LIST_DIR}/fuzz-coverage-ignorelist.txt)
    add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${TARNHOLM_COVERAGE_IGNORED})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                                    CCACHE_DEPEND=1)
    # The list changes what is compiled without changing the command.
    if(TARNHOLM_COVERAGE_IGNORED)
        list(APPEND CMAKE_CXX_COMPILER_LAUNCHER CCACHE_EXTRAFILES=${TARNHOLM_COVERAGE_IGNORED})
    endif()
    list(APPEND CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

add_library(tarnholm_settings INTERFACE)
target_include_directories(tarnholm_settings INTERFACE src)
target_compile_definitions(tarnholm_settings INTERFACE TARNHOLM_VERSION="${PROJECT_VERSION}")

# A target that only holds a precompiled header for others to reuse.
function(add_precompiled_header name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PUBLIC tarnholm_settings)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(TARNHOLM_COMMON_HEADERS
    <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <numeric> <optional> <ranges> <set> <span> <stdexcept> <string> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/trigonometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp>)
add_precompiled_header(tarnholm_precompiled ${TARNHOLM_COMMON_HEADERS})
