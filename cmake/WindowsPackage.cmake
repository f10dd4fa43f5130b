# Makes the portable Windows release: a zip holding one folder with quorvane.exe, README.txt and
# LICENSE.txt. The texts get a UTF-8 byte order mark and CRLF line ends, so that Notepad on every
# Windows from 7 on shows them right. Run as a script (cmake -P) with
#   -DEXECUTABLE=<quorvane.exe> -DREADME=<README template> -DLICENSE=<LICENSE> -DVERSION=<x.y.z>
#   -DOUTPUT_DIR=<folder for the zip>
cmake_minimum_required(VERSION 3.25)

set(name quorvane-${VERSION}-win32)
set(stage ${OUTPUT_DIR}/${name}-stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${name})

function(write_windows_text input output)
    file(READ ${input} text)
    string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    string(ASCII 239 187 191 bom)
    file(WRITE ${output} "${bom}${text}")
endfunction()

file(COPY_FILE ${EXECUTABLE} ${stage}/${name}/quorvane.exe)
write_windows_text(${README} ${stage}/${name}/README.txt)
write_windows_text(${LICENSE} ${stage}/${name}/LICENSE.txt)

set(zip ${OUTPUT_DIR}/${name}.zip)
file(REMOVE ${zip})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${name}
    WORKING_DIRECTORY ${stage}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not write ${zip}")
endif()
file(REMOVE_RECURSE ${stage})
message(STATUS "Wrote ${zip}")
