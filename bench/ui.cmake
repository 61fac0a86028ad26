# The main window: the next question, and a pick until the greyed keys are painted.
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE drobinek_ui drobinek_test_support_ui Qt6::Widgets Qt6::Test
  benchmark::benchmark)
target_include_directories(ui_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
