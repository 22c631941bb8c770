# Helpers that keep every layer and test target built the same way.
#
# A layer is one library per folder under src/. The plain C++ layers must never reach Qt: the
# check at the end of configuration fails when one of them links it, directly or through a
# dependency.

set(VELTRANO_PLAIN_LAYERS "" CACHE INTERNAL "")

# ThreadSanitizer for the search on worker threads: every target of the tree is instrumented, but
# its lane (scripts/tsan.sh) builds only the search's test program and what it links.
option(VELTRANO_TSAN "Build with ThreadSanitizer" OFF)
if(VELTRANO_TSAN)
    if(VELTRANO_ASAN)
        message(FATAL_ERROR "VELTRANO_TSAN and VELTRANO_ASAN cannot be on together")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's flow analysis reads the instrumented code as using values it has not set (false
        # alarms); the other lanes keep the warning.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()

# veltrano_add_layer(<name> [QT] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds veltrano_<name> from every .cpp in the current folder (and its sub-folders). DEPS reach
# the layer's users too; PRIVATE_DEPS (a library only the layer's own code calls) do not.
function(veltrano_add_layer name)
    cmake_parse_arguments(ARG "QT" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(target veltrano_${name})
    if(NOT sources)
        # A layer whose code has not arrived yet: headers only.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} veltrano_warnings)
    if(ARG_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    else()
        set(VELTRANO_PLAIN_LAYERS ${VELTRANO_PLAIN_LAYERS} ${target} CACHE INTERNAL "")
    endif()
endfunction()

# What every test runs with: windows offscreen and, in the sanitized build, the leak suppression
# file, so that CTest run on its own passes over the memory that file names (fontconfig's) as the
# test script does. Each property holds one setting: gtest_discover_tests splits a list.
set(VELTRANO_TEST_PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
if(VELTRANO_ASAN)
    list(APPEND VELTRANO_TEST_PROPERTIES
         ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
endif()

# The Qt modules every window test links besides Qt's test module.
set(VELTRANO_QT_MODULES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

# veltrano_add_test(<name> [QT] LIBS <targets>... [ALONE <files>...])
# One GoogleTest executable from every .cpp in the current folder; Qt tests run offscreen.
#
# With VELTRANO_UNITY_TESTS the files compile in groups of eight, each group one translation unit:
# a group reads GoogleTest's, Qt's and the project's headers once instead of once per file, and
# those headers are most of a test file's compile time. The files of a group share one anonymous
# namespace, so two files that both define a name there (a constant kDay with values of their
# own, say) cannot share a group: list such a file under ALONE (paths relative to the folder) and
# it compiles by itself.
function(veltrano_add_test name)
    cmake_parse_arguments(ARG "QT" "" "LIBS;ALONE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target test_${name})
    add_executable(${target} ${sources})
    if(VELTRANO_TEST_OPTIMIZE)
        target_compile_options(${target} PRIVATE ${VELTRANO_TEST_OPTIMIZE})
    endif()
    if(VELTRANO_UNITY_TESTS)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        foreach(file IN LISTS ARG_ALONE)
            set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endforeach()
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} veltrano_test_support GTest::gmock veltrano_warnings)
    if(ARG_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        target_link_libraries(${target} PRIVATE veltrano_qt_test_main ${VELTRANO_QT_MODULES} Qt6::Test)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    if(VELTRANO_TEST_PER_PROGRAM)
        # The whole program in one process: every test case runs, without a process start per case
        # (which is most of a case's time under the sanitizers).
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES ${VELTRANO_TEST_PROPERTIES} TIMEOUT 1800)
    else()
        # The tests are listed when CTest runs, not after each link: building a test program stays
        # a build, and a program that is built but not run costs nothing more.
        gtest_discover_tests(${target}
            PROPERTIES ${VELTRANO_TEST_PROPERTIES}
            DISCOVERY_TIMEOUT 60
            DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()

function(veltrano_check_layers)
    foreach(layer IN LISTS VELTRANO_PLAIN_LAYERS)
        if(NOT TARGET ${layer})
            continue()
        endif()
        set(todo ${layer})
        set(seen "")
        while(todo)
            list(POP_FRONT todo t)
            if(t IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${t})
            if(t MATCHES "^Qt" OR t MATCHES "Qt6")
                message(FATAL_ERROR "${layer} must not link Qt (reached ${t})")
            endif()
            if(TARGET ${t})
                get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
                get_target_property(deps2 ${t} LINK_LIBRARIES)
                foreach(d IN LISTS deps deps2)
                    if(d AND NOT d MATCHES "NOTFOUND$" AND NOT d MATCHES "^\\$<")
                        list(APPEND todo ${d})
                    endif()
                endforeach()
            endif()
        endwhile()
    endforeach()
endfunction()
