# Building a question and judging a pick.
add_executable(engine_bench ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE drobinek_engine drobinek_test_support benchmark::benchmark_main)
