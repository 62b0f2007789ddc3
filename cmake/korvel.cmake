# Shared build rules: warnings, strict float semantics, sanitizers, and the helpers that
# declare engine modules, tests, benchmarks and fuzz targets.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

add_library(korvel_flags INTERFACE)
target_compile_options(korvel_flags INTERFACE
  -Wall -Wextra -Werror
  # Rasterizer, clipper and dynamics results are exact float32 arithmetic in every build.
  -ffp-contract=off -fno-fast-math
  # g++ 12 reports overlaps and overreads inside the standard library that cannot happen (GCC
  # bugs 105651, 106199: std::string concatenation, comparison of vectors) once -O3 inlines it:
  # every build type must build.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict;-Wno-stringop-overread>)
target_include_directories(korvel_flags INTERFACE
  "${PROJECT_SOURCE_DIR}/engine"
  "${PROJECT_SOURCE_DIR}")
# Every test, benchmark and fuzz program links the engine statically with its debug info, and
# a sanitizer build holds hundreds of them: the linker compresses the debug sections and packs
# the relative relocations, so the build takes half the disk. Debuggers, the loader and the
# sanitizers' symbolizer read both as they are.
include(CheckLinkerFlag)
foreach(flag "-Wl,--compress-debug-sections=zlib" "-Wl,-z,pack-relative-relocs")
  string(MAKE_C_IDENTIFIER "KORVEL_LINKER${flag}" var)
  check_linker_flag(CXX "${flag}" ${var})
  if(${var})
    target_link_options(korvel_flags INTERFACE "${flag}")
  endif()
endforeach()

if(KORVEL_FUZZ)
  # Instrument all our code for coverage, not only the fuzz entry points, and check memory.
  # Undefined behaviour stops the run, so libFuzzer keeps the input that caused it.
  target_compile_options(korvel_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(korvel_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()

if(KORVEL_SANITIZE)
  set(KORVEL_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(korvel_flags INTERFACE ${KORVEL_SAN_FLAGS})
  target_link_options(korvel_flags INTERFACE ${KORVEL_SAN_FLAGS})
endif()

# The ThreadSanitizer build compiles only what the tests labelled tsan link: their programs are
# the target korvel_tsan_tests. It builds no data: those tests read the data of another build
# tree (KORVEL_DATA_TREE).
if(KORVEL_TSAN)
  if(KORVEL_SANITIZE OR KORVEL_FUZZ)
    message(FATAL_ERROR "KORVEL_TSAN cannot be combined with KORVEL_SANITIZE or KORVEL_FUZZ")
  endif()
  set(KORVEL_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(korvel_flags INTERFACE ${KORVEL_TSAN_FLAGS})
  target_link_options(korvel_flags INTERFACE ${KORVEL_TSAN_FLAGS})
endif()
add_custom_target(korvel_tsan_tests)

# The test programs' own sources (suites, fixtures, fakes) compile at -Og under the sanitizers.
# At -O2 the compiler inlines gtest's assertion templates and the std helpers into every TEST
# body; the sanitizers then instrument each inlined access and temporary and the debug info
# tracks them, so a big suite took three times as long as without sanitizers. -Og keeps every
# check and the full debug info; the code under test keeps the build type's optimisation.
set(KORVEL_TEST_CODE_OPTIONS "")
if(KORVEL_SANITIZE)
  set(KORVEL_TEST_CODE_OPTIONS -Og)
endif()

# korvel_module(<name> [DEPS <targets>...])
# An engine module: a static library named after its folder, built from every .cpp in it.
# Modules may depend on each other in cycles; CMake repeats static libraries as needed.
function(korvel_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    # A module whose sources are still being written: headers only for now.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE korvel_flags ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY KORVEL_ENGINE_MODULES ${name})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC korvel_flags ${ARG_DEPS})
  # Modules call each other in cycles; a later pass over a cycle can pull in objects that need
  # symbols of an earlier member again, so the linker sees each cycle several times.
  set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 6)
  set_property(GLOBAL APPEND PROPERTY KORVEL_ENGINE_MODULES ${name})
endfunction()

# korvel_test(<name> LIBS <targets>... [ENVIRONMENT <VAR=value>...] [LABELS <labels>...])
# One GoogleTest executable from every .cpp in the calling folder, registered with CTest.
# Tests run headless, with their own user folders under build/test-home/<name>. LABELS tags
# every test of it (tsan: run by the ThreadSanitizer build).
function(korvel_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;ENVIRONMENT;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE korvel_flags korvel_test_support ${ARG_LIBS}
    GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${KORVEL_TEST_CODE_OPTIONS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # Every test program sets up its own headless environment before main (test_env.cpp).
  target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/test_env.cpp")
  target_compile_definitions(${name} PRIVATE
    KORVEL_TEST_NAME="${name}"
    KORVEL_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}"
    KORVEL_BUILD_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
  if(ARG_ENVIRONMENT)
    # Set by the program itself before main (test_env.cpp), so a case run by hand sees it too;
    # a CTest property list would lose all but the first variable in test discovery.
    list(JOIN ARG_ENVIRONMENT "|" env)
    target_compile_definitions(${name} PRIVATE KORVEL_TEST_ENVIRONMENT="${env}")
  endif()
  set(props)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if("tsan" IN_LIST ARG_LABELS)
    add_dependencies(korvel_tsan_tests ${name})
  endif()
  if(props)
    list(PREPEND props PROPERTIES)
  endif()
  # Parameterised cases are named by their name generators alone: the value dump gtest appends
  # (raw bytes and pointers for a record) would change the test's name from build to build.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    ${props})
endfunction()

# korvel_net_test(<name> LIBS <targets>...): a korvel_test for tests that start netprobe or
# korvel. Discovery goes to 127.0.0.1 only and every port is a free one (28140 and 28141 are a
# user's defaults).
function(korvel_net_test name)
  korvel_test(${name} ${ARGN} ENVIRONMENT
    "KORVEL_NET_DISCOVERY_ADDRESS=127.0.0.1" "KORVEL_NET_DISCOVERY_PORT=0" "KORVEL_NET_GAME_PORT=0")
endfunction()

# korvel_bench(<name> LIBS <targets>...): a Google Benchmark program from one source file.
function(korvel_bench name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE korvel_flags ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# korvel_fuzz(<name> <source> LIBS <targets>...)
# A libFuzzer target when KORVEL_FUZZ is on (clang); otherwise a replay program that feeds every
# file of fuzz/corpus/<name>/ to the same entry point, registered as a test. Either way the
# target gets fuzz/support/kfuzz.cpp: private scratch and user folders for its process.
function(korvel_fuzz name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(corpus "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
  set(support "${PROJECT_SOURCE_DIR}/fuzz/support/kfuzz.cpp")
  if(KORVEL_FUZZ)
    add_executable(fuzz_${name} ${source} "${support}")
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(fuzz_${name} ${source} "${support}" "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
    if(KORVEL_TESTS)
      add_test(NAME fuzz_replay.${name} COMMAND fuzz_${name} "${corpus}")
    endif()
  endif()
  target_compile_definitions(fuzz_${name} PRIVATE KFUZZ_TARGET_NAME="${name}" KFUZZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(fuzz_${name} PRIVATE korvel_flags ${ARG_LIBS})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
endfunction()

# Adds every direct or nested subfolder of <dir> that has a CMakeLists.txt.
function(korvel_add_subdirs dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(d "${l}" DIRECTORY)
    add_subdirectory("${d}")
  endforeach()
endfunction()

# korvel_program_test(<name> COMMAND <program> <args>... [PROPERTIES <property> <value>...])
# A test that runs korvel (or another program of ours) headless. Each gets user folders of its
# own under build/test-home/<name> (XDG_RUNTIME_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME and
# XDG_STATE_HOME), so tests running side by side, or the two processes of a loopback game, share
# neither the single-instance lock nor settings, saved games or logs. The GL driver under SDL's
# headless video keeps allocations of its own at exit, so leak checking is left to unit tests.
function(korvel_program_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND;PROPERTIES" ${ARGN})
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 ${ARG_PROPERTIES} ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_STATE_HOME=${home}/state;XDG_RUNTIME_DIR=${home}/run")
endfunction()
