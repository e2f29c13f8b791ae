# One static library a source folder, one test executable a test folder.
#
#   frelin_library(core_raster SOURCES image.cpp tile.cpp DEPS core_base frelin::hwy)
#   frelin_library(ui_app QT SOURCES main_form.cpp DEPS platform)
#   frelin_test(test_core_raster SOURCES image_test.cpp DEPS core_raster)
#
# QT turns on moc and the precompiled Qt headers. Every target includes from src/ and tests/, so an
# include reads like "core/raster/image.h".

function(frelin_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} PRIVATE <QtWidgets/QtWidgets>)
  endif()
endfunction()

# Tests never see the user's real home: settings, clipboard-free offscreen platform, a temporary home.
set(FRELIN_TEST_HOME ${PROJECT_BINARY_DIR}/test-home)
set(FRELIN_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "HOME=${FRELIN_TEST_HOME}"
  "XDG_CONFIG_HOME=${FRELIN_TEST_HOME}/config"
  "XDG_DATA_HOME=${FRELIN_TEST_HOME}/data"
  "XDG_CACHE_HOME=${FRELIN_TEST_HOME}/cache"
  "XDG_RUNTIME_DIR=${FRELIN_TEST_HOME}/runtime"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")

function(frelin_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test test_support_qt)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  file(MAKE_DIRECTORY ${FRELIN_TEST_HOME}/runtime)
  # The toolkit takes a runtime folder that others can read for none of its own.
  file(CHMOD ${FRELIN_TEST_HOME}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
  # The environment is set once ctest knows the tests found: a list handed to gtest_discover_tests's
  # PROPERTIES reaches the tests split into its items, every item after the first read as a property.
  set(environment ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${FRELIN_TEST_ENV}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment})
endfunction()

function(frelin_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# A libFuzzer target (only with -DFRELIN_FUZZ=ON): `LLVMFuzzerTestOneInput` in SOURCES.
function(frelin_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
