# The sound player against a real sound server it starts itself (PulseAudio or
# PipeWire, null sink): click-to-sound, drop-outs under load, idle CPU.
add_executable(server_bench ${CMAKE_CURRENT_LIST_DIR}/server/server_bench.cpp)
target_link_libraries(server_bench PRIVATE drobinek_sound)
target_include_directories(server_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(server_bench PRIVATE DROBINEK_PIPEWIRE_CONFIG="${PROJECT_SOURCE_DIR}/tests/support/pipewire")
