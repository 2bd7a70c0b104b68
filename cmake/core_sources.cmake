# The core's folders and their sources, for every build that compiles the core:
# this project and the fuzz targets' own clang project.
set(CORE_DIRS base driver probe classify masterenv console)
set(CORE_SOURCES)
foreach(dir IN LISTS CORE_DIRS)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../src/${dir}/*.cpp)
  list(APPEND CORE_SOURCES ${found})
endforeach()
