# The test support code (tests/support: in-memory document, styling harnesses)
# as a static library for the programs outside tests/, the benchmarks and the
# fuzz targets. A program pulls in only the parts it uses; the parts built on
# GoogleTest assertions bring gtest along.
function(brindlewick_add_test_support)
  if(TARGET brindlewick_test_support)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  if(NOT sources)
    add_library(brindlewick_test_support INTERFACE)
    target_link_libraries(brindlewick_test_support INTERFACE brindlewick_core)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_library(brindlewick_test_support STATIC ${sources})
  target_link_libraries(brindlewick_test_support PUBLIC brindlewick_core GTest::gtest)
  target_compile_definitions(brindlewick_test_support PUBLIC
    BRINDLEWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRINDLEWICK_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
