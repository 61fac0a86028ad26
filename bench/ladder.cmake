# The automatic level against simulated children: whole games on the real game core
# and the fake clock.  Prints its figures; no timing.
add_executable(ladder_sim ${CMAKE_CURRENT_LIST_DIR}/ladder_sim.cpp)
target_link_libraries(ladder_sim PRIVATE drobinek_game drobinek_test_support)
