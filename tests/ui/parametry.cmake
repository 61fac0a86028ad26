# The settings dialog: offscreen widget tests, and the real window on an Xvfb screen.
drobinek_gtest(test_parametry QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/parametry_test.cpp
  LIBS drobinek_ui LABELS ui)

# On each screen of the main window's table: the dialog keeps its design size, so a
# screen changes only what the fonts make of its texts; pictures from 1366 x 768.
drobinek_screen_executable(test_parametry_screen ${CMAKE_CURRENT_LIST_DIR}/parametry_screen_test.cpp)
drobinek_xvfb_test(parametry_screen_1366x768 1366x768 test_parametry_screen 1366x768 shots)
foreach(size 1024x768 1920x1080 2560x1080 3440x1440)
  drobinek_xvfb_test(parametry_screen_${size} ${size} test_parametry_screen ${size})
endforeach()
