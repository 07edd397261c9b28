# Windows x86 build: the two executables and the Win32 tests, run under Wine.
include(cmake/warnings.cmake)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# No libstdc++ or winpthread DLLs next to the program.
add_link_options(-static -static-libgcc -static-libstdc++)

set(TELVANE_RESOURCE_SCRIPT src/resources/telvane.rc)
file(GLOB TELVANE_RESOURCE_INPUTS CONFIGURE_DEPENDS
    src/resources/*.rc src/resources/*.h src/resources/*.ico src/resources/*.in
    src/resources/strings/*.rc)

# One object library per layer; every part of a layer is linked into the
# programs that use the layer, not only what start-up happens to reach. The
# command line uses the model, the device link and the file writer only, so
# it links no window code.
function(telvane_layer name)
    add_library(${name} OBJECT ${ARGN})
    target_include_directories(${name} PUBLIC src)
    telvane_warnings(${name})
endfunction()

file(GLOB TELVANE_DEVICE_SOURCES CONFIGURE_DEPENDS src/device/*.cpp)
list(REMOVE_ITEM TELVANE_DEVICE_SOURCES ${CMAKE_SOURCE_DIR}/src/device/device_platform_win32.cpp)
file(GLOB TELVANE_KIT_SOURCES CONFIGURE_DEPENDS src/ui/*.cpp)
file(GLOB TELVANE_PAGE_SOURCES CONFIGURE_DEPENDS src/status/*.cpp src/info/*.cpp src/service/*.cpp)
file(GLOB TELVANE_SHELL_SOURCES CONFIGURE_DEPENDS src/shell/*.cpp)
list(REMOVE_ITEM TELVANE_SHELL_SOURCES ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
file(GLOB TELVANE_CLI_SOURCES CONFIGURE_DEPENDS src/cli/*.cpp)
list(REMOVE_ITEM TELVANE_CLI_SOURCES ${CMAKE_SOURCE_DIR}/src/cli/main.cpp)

telvane_layer(telvane_model ${TELVANE_MODEL_SOURCES})
telvane_layer(telvane_device ${TELVANE_DEVICE_SOURCES})
target_link_libraries(telvane_device PUBLIC setupapi user32 kernel32)
telvane_layer(telvane_files src/files/whole_file.cpp)
target_link_libraries(telvane_files PUBLIC kernel32)
telvane_layer(telvane_kit ${TELVANE_KIT_SOURCES})
target_link_libraries(telvane_kit PUBLIC comctl32 gdi32 user32 kernel32)
telvane_layer(telvane_pages ${TELVANE_PAGE_SOURCES})
target_link_libraries(telvane_pages PUBLIC comctl32 comdlg32 gdi32 user32 kernel32)
telvane_layer(telvane_shell ${TELVANE_SHELL_SOURCES})
target_link_libraries(telvane_shell PUBLIC shell32 comctl32 gdi32 user32 kernel32)
telvane_layer(telvane_cli ${TELVANE_CLI_SOURCES})
target_link_libraries(telvane_cli PUBLIC user32 kernel32)

# The panel program's layers, and the command line's.
set(TELVANE_PANEL_LIBRARIES
    telvane_shell telvane_pages telvane_kit telvane_files telvane_device telvane_model)
set(TELVANE_CLI_LIBRARIES telvane_cli telvane_files telvane_device telvane_model)
# What the in-process tests link: every layer.
set(TELVANE_CORE_LIBRARIES ${TELVANE_PANEL_LIBRARIES} telvane_cli)

add_library(telvane_emulator OBJECT ${EMULATOR_MODEL_SOURCES} emulator/emulated_platform.cpp)
target_include_directories(telvane_emulator PUBLIC emulator src)
target_link_libraries(telvane_emulator PUBLIC setupapi user32 kernel32)
telvane_warnings(telvane_emulator)

add_library(telvane_system_platform OBJECT src/device/device_platform_win32.cpp)
target_include_directories(telvane_system_platform PUBLIC src)
target_link_libraries(telvane_system_platform PUBLIC setupapi kernel32)
telvane_warnings(telvane_system_platform)

set_source_files_properties(${TELVANE_RESOURCE_SCRIPT} PROPERTIES
    OBJECT_DEPENDS "${TELVANE_RESOURCE_INPUTS}")

# The resources of one executable: the shared script, and a manifest that
# names the executable, found by windres through the include path.
function(telvane_resources target)
    set(dir ${CMAKE_BINARY_DIR}/manifest/${target})
    set(TELVANE_EXE_NAME ${target}.exe)
    configure_file(${CMAKE_SOURCE_DIR}/src/resources/telvane.manifest.in ${dir}/telvane.manifest @ONLY)
    target_sources(${target} PRIVATE ${TELVANE_RESOURCE_SCRIPT})
    target_include_directories(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:RC>:${dir}> $<$<COMPILE_LANGUAGE:RC>:${CMAKE_SOURCE_DIR}/src/resources>)
endfunction()

# telvane.exe talks to the real printing class driver.
add_executable(telvane WIN32 src/shell/main.cpp)
telvane_resources(telvane)
target_link_libraries(telvane PRIVATE ${TELVANE_PANEL_LIBRARIES} telvane_system_platform)
telvane_warnings(telvane)
# The Release programs carry no symbol table.
target_link_options(telvane PRIVATE $<$<CONFIG:Release>:-s>)

# telvane-emulated.exe has the emulated printer below the same device link.
# "/printer:NAME" picks a named state of the emulated printer.
add_executable(telvane-emulated WIN32 emulator/emulated_main.cpp)
telvane_resources(telvane-emulated)
target_link_libraries(telvane-emulated PRIVATE ${TELVANE_PANEL_LIBRARIES} telvane_emulator)
telvane_warnings(telvane-emulated)
target_link_options(telvane-emulated PRIVATE $<$<CONFIG:Release>:-s>)

# The command-line companion, for a real printer and over the emulated one:
# console programs from the same device link, parsers and texts.
add_executable(telvane-cli src/cli/main.cpp)
telvane_resources(telvane-cli)
target_link_libraries(telvane-cli PRIVATE ${TELVANE_CLI_LIBRARIES} telvane_system_platform)
telvane_warnings(telvane-cli)
target_link_options(telvane-cli PRIVATE $<$<CONFIG:Release>:-s>)
add_executable(telvane-cli-emulated emulator/emulated_cli_main.cpp)
telvane_resources(telvane-cli-emulated)
target_link_libraries(telvane-cli-emulated PRIVATE ${TELVANE_CLI_LIBRARIES} telvane_emulator)
telvane_warnings(telvane-cli-emulated)
target_link_options(telvane-cli-emulated PRIVATE $<$<CONFIG:Release>:-s>)

# telvane.exe needs nothing but Windows' own DLLs; the command line links no
# window code, so it needs no common controls, dialogs, shell or drawing.
add_test(NAME telvane_imports_only_system_dlls
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:telvane> -DOBJDUMP=${CMAKE_OBJDUMP}
            -DREQUIRED=setupapi.dll,kernel32.dll,user32.dll,comctl32.dll
            -P ${CMAKE_SOURCE_DIR}/cmake/check_imports.cmake)
add_test(NAME telvane-cli_imports_only_system_dlls
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:telvane-cli> -DOBJDUMP=${CMAKE_OBJDUMP}
            -DREQUIRED=setupapi.dll,kernel32.dll,user32.dll
            -DALLOWED=kernel32.dll,user32.dll,setupapi.dll,msvcrt.dll
            -P ${CMAKE_SOURCE_DIR}/cmake/check_imports.cmake)

# Both programs are stripped in Release.
foreach(program telvane telvane-emulated)
    add_test(NAME ${program}_has_no_symbol_table
        COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${program}> -DOBJDUMP=${CMAKE_OBJDUMP}
                -P ${CMAKE_SOURCE_DIR}/cmake/check_stripped.cmake)
endforeach()

# Win32 tests: in-process tests link the emulator; the start-up tests start
# the real executables next to them.
function(telvane_win32_test name)
    add_executable(${name} ${ARGN})
    telvane_resources(${name})
    target_link_libraries(${name} PRIVATE ${TELVANE_CORE_LIBRARIES} telvane_emulator gtest_main)
    telvane_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES RESOURCE_LOCK wine_desktop TIMEOUT 120)
endfunction()

telvane_win32_test(device_link_tests tests/win32/device_link_test.cpp)
telvane_win32_test(resources_tests tests/win32/resources_test.cpp)
telvane_win32_test(status_display_tests tests/win32/status_display_test.cpp)
telvane_win32_test(main_window_tests tests/win32/main_window_test.cpp)
telvane_win32_test(commands_tests tests/win32/commands_test.cpp)
telvane_win32_test(panel_tab_tests tests/win32/panel_tab_test.cpp)
telvane_win32_test(config_page_tests tests/win32/config_page_test.cpp)
telvane_win32_test(report_file_tests tests/win32/report_file_test.cpp)
telvane_win32_test(service_tabs_tests tests/win32/service_tabs_test.cpp)
telvane_win32_test(labels_tests tests/win32/labels_test.cpp)
telvane_win32_test(cli_tests tests/win32/cli_test.cpp)
add_dependencies(cli_tests telvane-cli-emulated telvane-cli)
# The command line's lines in languages whose labels end in a colon of their
# own ("Gesamtseitenzähler:", "Compteur total de faces :", "总面数计数器：").
foreach(locale de_DE fr_FR ru_RU ja_JP zh_CN)
    add_test(NAME cli_lines_${locale}
        COMMAND cli_tests --gtest_filter=Cli.LinesNeverDoubleAColonAndHeadingsStandAlone)
    set_tests_properties(cli_lines_${locale} PROPERTIES RESOURCE_LOCK wine_desktop
        ENVIRONMENT "LC_ALL=${locale}.UTF-8")
endforeach()
# The JSON and the metrics from serials of hostile bytes under the double-byte code pages and
# a western one, each run told the code page Wine must take from its locale.
foreach(case "ja_JP|932" "zh_CN|936" "ko_KR|949" "zh_TW|950" "en_US|1252")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 locale)
    list(GET fields 1 codepage)
    add_test(NAME cli_json_${locale}
        COMMAND cli_tests
            --gtest_filter=Cli.JsonGivesSerialsBackAsTheCodePageReadsThem:Cli.MetricsGiveSerialsBackAsTheCodePageReadsThem)
    set_tests_properties(cli_json_${locale} PROPERTIES RESOURCE_LOCK wine_desktop
        ENVIRONMENT "LC_ALL=${locale}.UTF-8;TELVANE_EXPECTED_CODEPAGE=${codepage}")
endforeach()
add_dependencies(resources_tests telvane telvane-emulated)
# The metrics as Prometheus' own tools read them, and node_exporter serving
# them from its text-file folder.
add_test(NAME cli_metrics_prometheus
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/monitoring/metrics_test.sh
            $<TARGET_FILE_DIR:telvane-cli-emulated> ${CMAKE_SOURCE_DIR})
set_tests_properties(cli_metrics_prometheus PROPERTIES RESOURCE_LOCK wine_desktop TIMEOUT 300)

# The string loader under other users' languages: Wine takes the language and
# code page from the locale. The split case (Japanese texts, Western code
# page) needs real locales, which test.sh makes in build/locales.
add_executable(locale_tests tests/win32/locale_test.cpp)
telvane_resources(locale_tests)
target_link_libraries(locale_tests PRIVATE gtest_main)
target_include_directories(locale_tests PRIVATE src)
telvane_warnings(locale_tests)
set(TELVANE_LOCALE_DIR ${CMAKE_SOURCE_DIR}/build/locales)
# The split case needs real Linux locales; ctest makes them itself.
add_test(NAME make_test_locales COMMAND sh -c
    "mkdir -p \"$1\" && for l in en_US ja_JP; do [ -d \"$1/$l.UTF-8\" ] || localedef -i $l -f UTF-8 \"$1/$l.UTF-8\" || exit 1; done"
    make_test_locales ${TELVANE_LOCALE_DIR})
set_tests_properties(make_test_locales PROPERTIES FIXTURES_SETUP test_locales)
foreach(case
        "russian|ru_RU.UTF-8|1049|1251"
        "japanese|ja_JP.UTF-8|1041|932"
        "german_austria|de_AT.UTF-8|3079|1252"
        "english|en_US.UTF-8|1033|1252")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 locale)
    list(GET fields 2 language)
    list(GET fields 3 codepage)
    add_test(NAME locale_${name} COMMAND locale_tests)
    set_tests_properties(locale_${name} PROPERTIES RESOURCE_LOCK wine_desktop ENVIRONMENT
        "LC_ALL=${locale};TELVANE_EXPECTED_LANGUAGE=${language};TELVANE_EXPECTED_CODEPAGE=${codepage}")
endforeach()
add_test(NAME locale_japanese_texts_western_code_page COMMAND locale_tests)
set_tests_properties(locale_japanese_texts_western_code_page PROPERTIES FIXTURES_REQUIRED test_locales
    RESOURCE_LOCK wine_desktop ENVIRONMENT
    "LOCPATH=${TELVANE_LOCALE_DIR};LC_ALL=;LANG=;LC_CTYPE=en_US.UTF-8;LC_MESSAGES=ja_JP.UTF-8;TELVANE_EXPECTED_LANGUAGE=1041;TELVANE_EXPECTED_CODEPAGE=1252")
telvane_win32_test(startup_tests tests/win32/startup_test.cpp)
add_dependencies(startup_tests telvane telvane-emulated)

# The tabbed windows' layout and keyboard in the languages whose texts and
# fonts differ most.
add_executable(tab_host_tests tests/win32/tab_host_test.cpp)
telvane_resources(tab_host_tests)
target_link_libraries(tab_host_tests PRIVATE ${TELVANE_CORE_LIBRARIES} telvane_emulator gtest_main)
telvane_warnings(tab_host_tests)
foreach(locale en_US de_DE ru_RU ja_JP)
    add_test(NAME tab_host_${locale} COMMAND tab_host_tests)
    set_tests_properties(tab_host_${locale} PROPERTIES RESOURCE_LOCK wine_desktop
        ENVIRONMENT "LC_ALL=${locale}.UTF-8")
endforeach()

# The device link over the real system: under Wine no printer is attached.
add_executable(system_platform_tests tests/win32/system_platform_test.cpp)
target_link_libraries(system_platform_tests PRIVATE ${TELVANE_CORE_LIBRARIES} telvane_system_platform gtest_main)
telvane_warnings(system_platform_tests)
gtest_discover_tests(system_platform_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

# Start-up benchmark (bench/startup.sh), built on demand.
add_executable(minimal_dialog WIN32 EXCLUDE_FROM_ALL bench/minimal_dialog.cpp bench/minimal_dialog.rc)
telvane_warnings(minimal_dialog)
add_executable(startup_probe EXCLUDE_FROM_ALL bench/startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE psapi)
telvane_warnings(startup_probe)
# Command-line benchmark (bench/cli.sh), built on demand.
add_executable(minimal_console EXCLUDE_FROM_ALL bench/minimal_console.cpp bench/minimal_console.rc)
telvane_warnings(minimal_console)
add_executable(config_page_probe EXCLUDE_FROM_ALL bench/config_page_probe.cpp)
telvane_resources(config_page_probe)
target_link_libraries(config_page_probe PRIVATE ${TELVANE_CORE_LIBRARIES} telvane_emulator)
telvane_warnings(config_page_probe)

# Layout preview of every template in the current locale's language
# (scripts/preview_templates.sh), built on demand.
add_executable(template_preview EXCLUDE_FROM_ALL tests/win32/template_preview.cpp)
telvane_resources(template_preview)
target_include_directories(template_preview PRIVATE src)
target_link_libraries(template_preview PRIVATE comctl32 gdi32 user32)
telvane_warnings(template_preview)

# Pictures of the real windows over the emulated printer
# (scripts/window_tour.sh), built on demand.
add_executable(window_tour EXCLUDE_FROM_ALL tests/win32/window_tour.cpp)
telvane_resources(window_tour)
target_link_libraries(window_tour PRIVATE ${TELVANE_CORE_LIBRARIES} telvane_emulator)
telvane_warnings(window_tour)

# The virtual Orvane 44C driver for end-to-end tests of telvane.exe.
include(cmake/virtual_printer.cmake)
