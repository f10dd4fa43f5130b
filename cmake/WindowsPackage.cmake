# Makes the portable Windows release: a zip holding one folder with quorvane.exe, README.txt and
# LICENSE.txt. The texts get a UTF-8 byte order mark and CRLF line ends, so that Notepad on every
# Windows from 7 on shows them right. The executable in the zip is stripped; its symbols and the
# runtime's debugging information stay beside the zip in quorvane.exe.debug, which the stripped
# executable names in its .gnu_debuglink section, where MinGW's gdb finds them.
# Run as a script (cmake -P) with
#   -DEXECUTABLE=<quorvane.exe> -DREADME=<README template> -DLICENSE=<LICENSE> -DVERSION=<x.y.z>
#   -DOUTPUT_DIR=<folder for the zip> -DOBJCOPY=<the toolchain's objcopy>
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

function(run_objcopy)
    execute_process(COMMAND ${OBJCOPY} ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJCOPY} ${ARGN} failed")
    endif()
endfunction()
set(debug ${OUTPUT_DIR}/quorvane.exe.debug)
run_objcopy(--only-keep-debug ${EXECUTABLE} ${debug})
# The debug link is added from the folder of the debug file, so that it names the file alone.
run_objcopy(--strip-all ${EXECUTABLE} ${stage}/${name}/quorvane.exe)
execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=quorvane.exe.debug
                        ${stage}/${name}/quorvane.exe
                WORKING_DIRECTORY ${OUTPUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not link ${debug} from the stripped executable")
endif()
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
file(SIZE ${EXECUTABLE} built)
file(SIZE ${stage}/${name}/quorvane.exe stripped)
file(REMOVE_RECURSE ${stage})
file(SIZE ${zip} packed)
message(STATUS "Wrote ${zip} (${packed} bytes) with quorvane.exe stripped from ${built} to "
               "${stripped} bytes, and quorvane.exe.debug beside it")
