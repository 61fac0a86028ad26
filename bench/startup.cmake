# Start-up against a bare Qt window: the yardstick program and the probe that times
# both from outside, through the X server (see bench/startup/probe.cpp).  scripts/bench
# runs them side by side under one Xvfb.
add_executable(startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup/bare.cpp)
target_link_libraries(startup_bare PRIVATE Qt6::Widgets)

pkg_check_modules(XDAMAGE QUIET IMPORTED_TARGET xdamage x11)
if(XDAMAGE_FOUND)
  add_executable(startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup/probe.cpp)
  target_link_libraries(startup_probe PRIVATE PkgConfig::XDAMAGE)
else()
  message(STATUS "startup_probe not built: libxdamage-dev is missing")
endif()
