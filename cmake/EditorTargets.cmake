# Helpers that build one static library (or test program) per processor model.
# Sources are collected from folders, so adding a file needs no CMake edit.

# editor_model_library(NAME DIRS dir... [EXCLUDE regex] [MODEL_LIBS lib...] [LIBS lib...])
# Creates NAME_<model> for each model from the .cpp files of DIRS. MODEL_LIBS
# are project libraries linked in their same-model form; LIBS are linked as is.
function(editor_model_library NAME)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;MODEL_LIBS;LIBS;RESOURCES" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp"
                                      "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  foreach(model IN LISTS EDITOR_MODELS)
    set(target ${NAME}_${model})
    if(cpp_sources)
      add_library(${target} STATIC ${sources} ${ARG_RESOURCES})
      set(scope PUBLIC)
    else()
      # Nothing to compile yet: an interface target keeps dependants linking.
      add_library(${target} INTERFACE)
      set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope}
      ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/models/${model})
    foreach(lib IN LISTS ARG_MODEL_LIBS)
      target_link_libraries(${target} ${scope} ${lib}_${model})
    endforeach()
    target_link_libraries(${target} ${scope} ${ARG_LIBS})
  endforeach()
endfunction()

# editor_model_tests(AREA LABEL label DIRS dir... [PLATFORM qpa] [COST n] [OPTIMISED]
#                    [MODEL_LIBS lib...] [LIBS lib...])
# One GoogleTest program per model from the .cpp files of DIRS; every test is
# registered with ctest as "<model>/<suite>.<test>" and labelled LABEL. Its
# windows go to the Qt platform PLATFORM: offscreen unless said otherwise.
# COST: how long one of its tests takes against the others (0 unless said).
# A parallel ctest run with no timings of its own yet (a fresh build) starts
# the costly ones first, so that no test of several seconds starts last and
# leaves the other workers idle.
# Parameterised tests take their names from the suite's name generator alone
# (NO_PRETTY_VALUES): printed parameter values would put byte dumps and heap
# addresses into the names, which then change from run to run.
function(editor_model_tests AREA)
  cmake_parse_arguments(ARG "OPTIMISED" "LABEL;PLATFORM;COST" "DIRS;MODEL_LIBS;LIBS" ${ARGN})
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM offscreen)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  foreach(model IN LISTS EDITOR_MODELS)
    set(target ${AREA}_tests_${model})
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    foreach(lib IN LISTS ARG_MODEL_LIBS)
      target_link_libraries(${target} PRIVATE ${lib}_${model})
    endforeach()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    # A test program's own code is set-up and assertions, whose templates
    # take most of the optimiser's time: unoptimised it builds in about two
    # thirds of the time, while the code under test (the libraries) keeps the
    # build's optimisation. Not so where the test code itself loops for long
    # (the fuzzers): OPTIMISED keeps the build's optimisation for it.
    if(NOT ARG_OPTIMISED)
      target_compile_options(${target} PRIVATE -O0)
    endif()
    target_compile_definitions(${target} PRIVATE
      EDITOR_BUILD_DIR="${PROJECT_BINARY_DIR}"
      EDITOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # Table cases are named by their name generators; the printed parameter
    # values (byte dumps for plain structs) stay out of the ctest names.
    gtest_discover_tests(${target}
      TEST_PREFIX "${model}/"
      NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT 300 COST ${ARG_COST}
                 ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM}")
  endforeach()
endfunction()
