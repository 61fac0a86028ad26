# The sound player: opening it, the cost of a play call on the caller's thread, and
# the delay from the call to the clip's first sample in the mixer's output.
add_executable(sound_bench ${CMAKE_CURRENT_LIST_DIR}/sound_bench.cpp)
target_link_libraries(sound_bench PRIVATE drobinek_sound PkgConfig::SDL2_MIXER benchmark::benchmark)
