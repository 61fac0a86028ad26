# The sound player: creating it, opening and closing the device, the cost of a play
# call on the caller's thread.
add_executable(sound_bench ${CMAKE_CURRENT_LIST_DIR}/sound_bench.cpp)
target_link_libraries(sound_bench PRIVATE drobinek_sound benchmark::benchmark)
