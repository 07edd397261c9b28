# Windows x86 build: the two executables and the Win32 tests, run under Wine.
include(cmake/warnings.cmake)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# No libstdc++ or winpthread DLLs next to the program.
add_link_options(-static -static-libgcc -static-libstdc++)

set(TELVANE_WIN32_SOURCES
    src/shell/app_state.cpp
    src/shell/startup.cpp
    src/shell/main_window.cpp
    src/device/printer_connection.cpp
    src/device/vendor_request.cpp
)
set(TELVANE_RESOURCE_SCRIPT src/resources/telvane.rc)
set(TELVANE_SYSTEM_LIBRARIES setupapi comctl32 gdi32 user32 kernel32)

# Object libraries: every part of the program is linked into both executables,
# not only what start-up happens to reach.
add_library(telvane_core OBJECT ${TELVANE_LOGIC_SOURCES} ${TELVANE_WIN32_SOURCES})
target_include_directories(telvane_core PUBLIC src)
target_link_libraries(telvane_core PUBLIC ${TELVANE_SYSTEM_LIBRARIES})
telvane_warnings(telvane_core)

add_library(telvane_emulator OBJECT ${EMULATOR_MODEL_SOURCES} emulator/emulated_platform.cpp)
target_include_directories(telvane_emulator PUBLIC emulator src)
target_link_libraries(telvane_emulator PUBLIC ${TELVANE_SYSTEM_LIBRARIES})
telvane_warnings(telvane_emulator)

add_library(telvane_system_platform OBJECT src/device/device_platform_win32.cpp)
target_include_directories(telvane_system_platform PUBLIC src)
target_link_libraries(telvane_system_platform PUBLIC ${TELVANE_SYSTEM_LIBRARIES})
telvane_warnings(telvane_system_platform)

set_source_files_properties(${TELVANE_RESOURCE_SCRIPT} PROPERTIES
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/src/resources/resource.h")

# telvane.exe talks to the real printing class driver.
add_executable(telvane WIN32 src/shell/main.cpp ${TELVANE_RESOURCE_SCRIPT})
target_link_libraries(telvane PRIVATE telvane_core telvane_system_platform)
telvane_warnings(telvane)

# telvane-emulated.exe has the emulated printer below the same device link.
add_executable(telvane-emulated WIN32 src/shell/main.cpp ${TELVANE_RESOURCE_SCRIPT})
target_link_libraries(telvane-emulated PRIVATE telvane_core telvane_emulator)
telvane_warnings(telvane-emulated)

# telvane.exe may need nothing but Windows' own DLLs.
add_test(NAME telvane_imports_only_system_dlls
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:telvane> -DOBJDUMP=${CMAKE_OBJDUMP}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_imports.cmake)

# Win32 tests: in-process tests link the emulator; the start-up tests start
# the real executables next to them.
function(telvane_win32_test name)
    add_executable(${name} ${ARGN} ${TELVANE_RESOURCE_SCRIPT})
    target_link_libraries(${name} PRIVATE telvane_core telvane_emulator gtest_main)
    telvane_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES RESOURCE_LOCK wine_desktop)
endfunction()

telvane_win32_test(device_link_tests tests/win32/device_link_test.cpp)
telvane_win32_test(startup_tests tests/win32/startup_test.cpp)
add_dependencies(startup_tests telvane telvane-emulated)

# The device link over the real system: under Wine no printer is attached.
add_executable(system_platform_tests tests/win32/system_platform_test.cpp)
target_link_libraries(system_platform_tests PRIVATE telvane_core telvane_system_platform gtest_main)
telvane_warnings(system_platform_tests)
gtest_discover_tests(system_platform_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

# Start-up benchmark (bench/startup.sh), built on demand.
add_executable(minimal_dialog WIN32 EXCLUDE_FROM_ALL bench/minimal_dialog.cpp bench/minimal_dialog.rc)
telvane_warnings(minimal_dialog)
add_executable(startup_probe EXCLUDE_FROM_ALL bench/startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE psapi)
telvane_warnings(startup_probe)
