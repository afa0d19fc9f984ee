# Start-up under Xvfb beside an empty Qt 6 window of the same kind: cmake --build . --target
# bench_startup prints the median time to the mapped window and the idle memory of both.
add_executable(startup_empty ${CMAKE_CURRENT_LIST_DIR}/startup_empty.cpp)
target_link_libraries(startup_empty PRIVATE Qt6::Widgets)
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND TARGET tintora)
  add_custom_target(bench_startup
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/startup.py
              --tintora $<TARGET_FILE:tintora> --empty $<TARGET_FILE:startup_empty>
      DEPENDS tintora startup_empty USES_TERMINAL)
endif()
