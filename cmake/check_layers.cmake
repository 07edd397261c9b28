cmake_minimum_required(VERSION 3.21)
# Fails when an #include runs the wrong way between the program's folders.
# The layers, top to bottom: the shell; the pages (status, info, service) and
# beside them the command line (cli); the window kit (ui); the printer model
# (model), the device link (device) and the file writer (files). A folder may
# include itself and the folders written after it here, nothing else; a page
# never includes another page. resources/ holds ids that everyone may use.
#
#   cmake -DSOURCE_DIR=<folder holding src/> -P check_layers.cmake

set(ALLOWED_shell shell status info service ui files device model resources)
set(ALLOWED_status status ui files device model resources)
set(ALLOWED_info info ui files device model resources)
set(ALLOWED_service service ui files device model resources)
set(ALLOWED_cli cli files device model resources)
# The kit knows no page and no model record: it opens the printer, nothing more.
set(ALLOWED_ui ui device resources)
set(ALLOWED_files files)
# The device link shows no window and loads no string.
set(ALLOWED_device device model)
set(ALLOWED_model model resources)
set(ALLOWED_resources resources)
set(FOLDERS shell status info service cli ui files device model resources)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.rc)
set(faults 0)
foreach(source ${sources})
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(NOT folder IN_LIST FOLDERS)
        message(STATUS "no layer: src/${source}: folder '${folder}' has no place in the layers")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX MATCH "\"([^/\"]+)/" found "${line}")
        if(NOT found)
            continue()
        endif()
        set(target "${CMAKE_MATCH_1}")
        if(NOT target IN_LIST FOLDERS)
            continue()  # not one of the program's folders
        endif()
        if(NOT target IN_LIST ALLOWED_${folder})
            message(STATUS "wrong way: src/${source}: ${line}: ${folder}/ may not include ${target}/")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) run the wrong way")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include runs one way")
