add_executable(table_tests
  ${CMAKE_CURRENT_LIST_DIR}/table_listing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_files_test.cpp
)
target_link_libraries(table_tests PRIVATE bittable GTest::gtest_main)
target_include_directories(table_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
gtest_discover_tests(table_tests)
