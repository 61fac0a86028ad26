drobinek_gtest(test_operacje QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/operacje_test.cpp LIBS drobinek_ui)

drobinek_screen_executable(test_operacje_screen QT_MAIN ${CMAKE_CURRENT_SOURCE_DIR}/operacje_screen_test.cpp)
drobinek_xvfb_test(operacje_screen_1024x768 1024x768 test_operacje_screen)
drobinek_xvfb_test(operacje_screen_1366x768 1366x768 test_operacje_screen)
drobinek_xvfb_test(operacje_screen_1920x1080 1920x1080 test_operacje_screen)
drobinek_xvfb_test(operacje_screen_2560x1080 2560x1080 test_operacje_screen)

# The window with the real player, heard through SDL's disk driver.
drobinek_gtest(test_operacje_glos QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/operacje_glos_test.cpp LIBS drobinek_ui)
