# The virtual Orvane 44C for end-to-end tests of telvane.exe: a kernel-mode
# bus driver answered by the emulator's firmware model, its installer and
# the tests that run the real device link against it under Wine. Never
# linked into the program.

# The driver kit headers of MinGW-w64 (package mingw-w64-common).
find_path(TELVANE_DDK_INCLUDE_DIR ntddk.h
    PATHS /usr/share/mingw-w64/include/ddk /usr/${TOOLCHAIN_PREFIX}/include/ddk
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Kernel mode: no C or C++ runtime, no exceptions or unwind tables, no
# guarded statics; the firmware model's snprintf comes from the driver's own
# stdio.h (virtual-printer/driver/crt), found before the system's. The
# kernel glue is C (the driver kit headers are), the model C++. Unused
# sections go: the emulator's process-wide bus would take 580 KB.
add_library(telvane_vprint SHARED
    virtual-printer/driver/driver.c
    virtual-printer/driver/printer_bus.cpp
    virtual-printer/bounded_format.cpp
    ${EMULATOR_MODEL_SOURCES})
set_target_properties(telvane_vprint PROPERTIES PREFIX "" SUFFIX ".sys")
target_include_directories(telvane_vprint BEFORE PRIVATE virtual-printer/driver/crt)
target_include_directories(telvane_vprint PRIVATE
    virtual-printer/driver virtual-printer emulator ${TELVANE_DDK_INCLUDE_DIR})
target_compile_options(telvane_vprint PRIVATE
    -fno-asynchronous-unwind-tables -fno-stack-protector -ffunction-sections -fdata-sections
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics>)
target_link_options(telvane_vprint PRIVATE
    -nostdlib -nostartfiles -Wl,--subsystem,native -Wl,--entry,_DriverEntry@8 -Wl,--no-insert-timestamp
    -Wl,--exclude-all-symbols -Wl,--gc-sections $<$<CONFIG:Release>:-s>)
target_link_libraries(telvane_vprint PRIVATE ntoskrnl gcc)
telvane_warnings(telvane_vprint)

# telvane-virtual-printer.exe install|remove|status, with the INF beside it.
add_executable(telvane-virtual-printer virtual-printer/installer.cpp)
target_include_directories(telvane-virtual-printer PRIVATE virtual-printer emulator)
target_link_libraries(telvane-virtual-printer PRIVATE setupapi newdev advapi32)
telvane_warnings(telvane-virtual-printer)
add_custom_command(TARGET telvane-virtual-printer POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${CMAKE_SOURCE_DIR}/virtual-printer/telvane_virtual_printer.inf
            $<TARGET_FILE_DIR:telvane-virtual-printer>)
add_dependencies(telvane-virtual-printer telvane_vprint)

# The real device link against the installed driver. The firmware model is
# linked only to say what each reply must be; the platform is the system's.
add_executable(virtual_printer_tests tests/win32/virtual_printer_test.cpp emulator/firmware.cpp)
target_include_directories(virtual_printer_tests PRIVATE virtual-printer emulator)
target_link_libraries(virtual_printer_tests PRIVATE ${TELVANE_CORE_LIBRARIES} telvane_system_platform gtest_main)
telvane_warnings(virtual_printer_tests)
add_dependencies(virtual_printer_tests telvane-virtual-printer)

# Fixture: the driver is installed in the test prefix before the tests and
# removed after them (also when they fail). The test that expects no printer
# at all runs before the install.
add_test(NAME virtual_printer_install COMMAND telvane-virtual-printer install)
add_test(NAME virtual_printer_remove COMMAND telvane-virtual-printer remove)
set_tests_properties(virtual_printer_install PROPERTIES FIXTURES_SETUP virtual_printer
    RESOURCE_LOCK virtual_printer
    DEPENDS SystemPlatform.NoAttachedPrinterOpensNothingAndSendsNothing)
set_tests_properties(virtual_printer_remove PROPERTIES FIXTURES_CLEANUP virtual_printer
    RESOURCE_LOCK virtual_printer)
gtest_discover_tests(virtual_printer_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED virtual_printer RESOURCE_LOCK virtual_printer TIMEOUT 120)

# The transport and command catalogue tests once more, their bodies unchanged,
# with the driver below the real device link (tests/win32/printer_backend.h).
foreach(suite device_link commands)
    add_executable(${suite}_driver_tests tests/win32/${suite}_test.cpp)
    target_compile_definitions(${suite}_driver_tests PRIVATE TELVANE_DRIVER_BACKEND)
    target_include_directories(${suite}_driver_tests PRIVATE virtual-printer emulator)
    target_link_libraries(${suite}_driver_tests PRIVATE
        ${TELVANE_CORE_LIBRARIES} telvane_system_platform gtest_main)
    telvane_warnings(${suite}_driver_tests)
    add_dependencies(${suite}_driver_tests telvane-virtual-printer)
    gtest_discover_tests(${suite}_driver_tests TEST_PREFIX "Driver." DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES FIXTURES_REQUIRED virtual_printer RESOURCE_LOCK virtual_printer TIMEOUT 120)
endforeach()
