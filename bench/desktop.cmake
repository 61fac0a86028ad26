# The desktop additions at start-up: the one-instance guard and Qt's Polish texts.
add_executable(desktop_bench ${CMAKE_CURRENT_LIST_DIR}/desktop_bench.cpp)
target_link_libraries(desktop_bench PRIVATE drobinek_ui Qt6::Widgets benchmark::benchmark)
target_include_directories(desktop_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
