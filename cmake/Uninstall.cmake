# Removes what `cmake --install` wrote, as the install manifest of the build folder lists it, and
# then the directories of Quorvane's own that this leaves empty (share/doc/quorvane,
# lib/quorvane/modules). Directories that other programs share, such as share/applications, stay.
# Run as a script (cmake -P) with -DMANIFEST=<build folder>/install_manifest.txt. The manifest
# lists the paths without DESTDIR; an install into DESTDIR is removed with the same DESTDIR set.
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "${MANIFEST} does not exist: nothing was installed from this build folder")
endif()
file(STRINGS "${MANIFEST}" listed)
set(files "")
foreach(file IN LISTS listed)
    list(APPEND files "$ENV{DESTDIR}${file}")
endforeach()
set(directories "")
foreach(file IN LISTS files)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
        if(EXISTS "${file}")
            message(FATAL_ERROR "could not remove ${file}")
        endif()
    endif()
    get_filename_component(directory "${file}" DIRECTORY)
    list(APPEND directories "${directory}")
endforeach()

# The directories the files were in and their parents, deepest first, so that lib/quorvane/modules
# is gone before lib/quorvane is looked at.
foreach(directory IN LISTS directories)
    get_filename_component(parent "${directory}" DIRECTORY)
    list(APPEND directories "${parent}")
endforeach()
list(REMOVE_DUPLICATES directories)
list(SORT directories ORDER DESCENDING)
foreach(directory IN LISTS directories)
    if(directory MATCHES "/(lib/quorvane/modules|lib/quorvane|doc/quorvane)$"
       AND IS_DIRECTORY "${directory}")
        file(GLOB left "${directory}/*")
        if(NOT left)
            message(STATUS "Removing ${directory}/")
            file(REMOVE_RECURSE "${directory}")
        endif()
    endif()
endforeach()
