# The sound player against a real sound server it starts itself (PulseAudio or
# PipeWire, null sink): click-to-sound, drop-outs under load, idle CPU.
add_executable(server_bench ${CMAKE_CURRENT_LIST_DIR}/server/server_bench.cpp)
target_link_libraries(server_bench PRIVATE drobinek_sound)
target_include_directories(server_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(server_bench PRIVATE DROBINEK_PIPEWIRE_CONFIG="${PROJECT_SOURCE_DIR}/tests/support/pipewire")

# Where the time goes from a click to the first sound after a quiet spell: the player's
# steps, the server's events and the monitor, against a sink that suspends.
add_executable(idle_bench ${CMAKE_CURRENT_LIST_DIR}/server/idle_bench.cpp)
target_link_libraries(idle_bench PRIVATE drobinek_sound ${PULSE_LIBRARIES})
target_include_directories(idle_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_include_directories(idle_bench SYSTEM PRIVATE ${PULSE_INCLUDE_DIRS})
target_compile_definitions(idle_bench PRIVATE DROBINEK_PIPEWIRE_CONFIG="${PROJECT_SOURCE_DIR}/tests/support/pipewire")
