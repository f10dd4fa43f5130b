# Turns the tree that `cmake --install` staged for the Debian package into Debian's layout, run by
# CPack before it packs the tree (CPACK_PRE_BUILD_SCRIPTS):
#  - the documents: the licence becomes the copyright file, the README and Debian's changelog are
#    compressed with gzip -9n, as Debian Policy wants documents of more than a few kilobytes;
#  - lintian's overrides, with their reasons;
#  - the binaries are stripped as Debian strips its own (no symbols, no .comment or .note), and
#    their debugging information goes to quorvane-dbgsym_VERSION_ARCH.ddeb beside the package,
#    under /usr/lib/debug/.build-id, where gdb and debuginfod clients look for it.
cmake_minimum_required(VERSION 3.25)

set(tree ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(name ${CPACK_PACKAGE_NAME})
set(version ${CPACK_PACKAGE_VERSION})
set(doc ${tree}/share/doc/${name})
if(NOT IS_DIRECTORY ${doc})
    message(FATAL_ERROR "no documents staged in ${doc}")
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "${command} failed: ${output}")
    endif()
endfunction()

file(RENAME ${doc}/LICENSE ${doc}/copyright)
file(COPY_FILE ${CPACK_QUORVANE_CHANGELOG} ${doc}/changelog)
foreach(document README changelog)
    run(gzip -9 -n ${doc}/${document})
endforeach()

# What lintian reports that is not a fault of the package, each with the reason.
file(MAKE_DIRECTORY ${tree}/share/lintian/overrides)
file(COPY_FILE ${CPACK_QUORVANE_LINTIAN_OVERRIDES} ${tree}/share/lintian/overrides/${name})

# The debug package's tree, made anew.
set(debug_root ${CPACK_QUORVANE_PACKAGE_DIR}/${name}-dbgsym)
file(REMOVE_RECURSE ${debug_root})
set(build_ids "")
foreach(binary bin/quorvane lib/quorvane/modules/quorvane-atk.so)
    set(file ${tree}/${binary})
    execute_process(COMMAND ${CPACK_QUORVANE_READELF} --notes ${file} OUTPUT_VARIABLE notes)
    if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
        message(FATAL_ERROR "${binary} has no build id")
    endif()
    list(APPEND build_ids ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
    set(debug_file usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
    get_filename_component(debug_folder ${debug_root}/${debug_file} DIRECTORY)
    file(MAKE_DIRECTORY ${debug_folder})
    run(${CPACK_QUORVANE_OBJCOPY} --only-keep-debug --compress-debug-sections ${file}
        ${debug_root}/${debug_file})
    # As dh_strip does: everything but the dynamic symbols from the shared object, every symbol
    # from the executable, and the compiler's notes from both.
    if(binary MATCHES "\\.so$")
        set(strip_mode --strip-unneeded)
    else()
        set(strip_mode --strip-all)
    endif()
    run(${CPACK_QUORVANE_OBJCOPY} ${strip_mode} --remove-section=.comment --remove-section=.note
        ${file})
    file(CHMOD ${debug_root}/${debug_file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

# The debug package: its documents are the main package's, as Debian's dbgsym packages have them.
file(MAKE_DIRECTORY ${debug_root}/usr/share/doc ${debug_root}/DEBIAN)
file(CREATE_LINK ${name} ${debug_root}/usr/share/doc/${name}-dbgsym SYMBOLIC)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND du -sk --exclude=DEBIAN ${debug_root} OUTPUT_VARIABLE size)
string(REGEX MATCH "^[0-9]+" size "${size}")
string(REPLACE ";" " " build_ids "${build_ids}")
file(WRITE ${debug_root}/DEBIAN/control "\
Package: ${name}-dbgsym
Source: ${name}
Version: ${version}
Auto-Built-Package: debug-symbols
Architecture: ${architecture}
Maintainer: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}
Installed-Size: ${size}
Depends: ${name} (= ${version})
Section: debug
Priority: optional
Description: debug symbols for ${name}
Build-Ids: ${build_ids}
")
file(GLOB_RECURSE debug_files RELATIVE ${debug_root} ${debug_root}/usr/lib/*)
set(sums "")
foreach(debug_file IN LISTS debug_files)
    file(MD5 ${debug_root}/${debug_file} sum)
    string(APPEND sums "${sum}  ${debug_file}\n")
endforeach()
file(WRITE ${debug_root}/DEBIAN/md5sums "${sums}")
set(ddeb ${CPACK_QUORVANE_PACKAGE_DIR}/${name}-dbgsym_${version}_${architecture}.ddeb)
run(dpkg-deb --root-owner-group -Zxz --build ${debug_root} ${ddeb})
file(REMOVE_RECURSE ${debug_root})
message(STATUS "Debug information: ${ddeb}")
