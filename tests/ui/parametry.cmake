# The settings dialog: offscreen widget tests, and the real window on an Xvfb screen.
drobinek_gtest(test_parametry QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/parametry_test.cpp
  LIBS drobinek_ui LABELS ui)

drobinek_screen_executable(test_parametry_screen ${CMAKE_CURRENT_LIST_DIR}/parametry_screen_test.cpp)
drobinek_xvfb_test(parametry_screen_1366x768 1366x768 test_parametry_screen)
