# Linux build of the Windows-free logic: unit tests under sanitizers,
# libFuzzer targets (clang) and benchmarks (when Google Benchmark is present).
include(cmake/warnings.cmake)

if(TELVANE_SANITIZE)
    set(SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${SANITIZE_FLAGS})
    add_link_options(${SANITIZE_FLAGS})
endif()

add_library(telvane_logic STATIC ${TELVANE_LOGIC_SOURCES})
target_include_directories(telvane_logic PUBLIC src)
telvane_warnings(telvane_logic)

add_library(emulator_model STATIC ${EMULATOR_MODEL_SOURCES})
target_include_directories(emulator_model PUBLIC emulator src)
telvane_warnings(emulator_model)

# Includes run one way between the program's folders; and the check itself
# refuses a tree where the window kit includes a page.
add_test(NAME layers_run_one_way
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
add_test(NAME layers_check_refuses_a_wrong_include
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/layers/wrong_way
            -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
set_tests_properties(layers_check_refuses_a_wrong_include PROPERTIES
    PASS_REGULAR_EXPRESSION "wrong way: src/ui/page_peek.h: #include \"status/panel_page.h\": ui/ may not include status/")

file(GLOB NATIVE_TEST_SOURCES CONFIGURE_DEPENDS tests/native/*.cpp)
add_executable(native_tests ${NATIVE_TEST_SOURCES})
target_link_libraries(native_tests PRIVATE telvane_logic emulator_model gtest_main)
telvane_warnings(native_tests)
gtest_discover_tests(native_tests DISCOVERY_MODE PRE_TEST)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS fuzz/*.cpp)
    foreach(source ${FUZZ_SOURCES})
        get_filename_component(name ${source} NAME_WE)
        # The logic is compiled into each target so the fuzzer sees its coverage.
        add_executable(${name} ${source} ${TELVANE_LOGIC_SOURCES} ${EMULATOR_MODEL_SOURCES})
        target_include_directories(${name} PRIVATE src emulator)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        telvane_warnings(${name})
    endforeach()
endif()

find_package(benchmark QUIET)
if(benchmark_FOUND)
    file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*_bench.cpp)
    foreach(source ${BENCH_SOURCES})
        get_filename_component(name ${source} NAME_WE)
        add_executable(${name} EXCLUDE_FROM_ALL ${source})
        target_link_libraries(${name} PRIVATE telvane_logic emulator_model benchmark::benchmark)
        telvane_warnings(${name})
    endforeach()
endif()
