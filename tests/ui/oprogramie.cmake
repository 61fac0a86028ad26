# The about box: offscreen widget tests, and the real window on two Xvfb screens.
drobinek_gtest(test_oprogramie SOURCES ${CMAKE_CURRENT_LIST_DIR}/oprogramie_test.cpp
  LIBS drobinek_ui QT LABELS ui)

drobinek_screen_executable(test_oprogramie_screen ${CMAKE_CURRENT_LIST_DIR}/oprogramie_screen.cpp)
drobinek_xvfb_test(oprogramie_screen_1366x768 1366x768 test_oprogramie_screen 1366x768 oprogramie.png)
drobinek_xvfb_test(oprogramie_screen_1920x1080 1920x1080 test_oprogramie_screen 1920x1080)
