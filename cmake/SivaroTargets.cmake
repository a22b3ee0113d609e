# Helpers shared by every folder of the build.

# Sources of a folder, its own files only. Folders of a library are listed by the library;
# globbing keeps several people adding classes from fighting over one list.
function(sivaro_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# sivaro_add_test(NAME name SOURCES ... LIBS ... [LABELS label] [RESOURCE_LOCK lock] [FIXTURES names])
# One GoogleTest executable whose cases ctest discovers one by one. Suites that play into or
# record from the session's one test sink take RESOURCE_LOCK test_sink, so they never overlap.
# FIXTURES names the ctest fixtures the cases need (test_certificates: the loopback peer's TLS).
function(sivaro_add_test)
  cmake_parse_arguments(T "" "NAME;RESOURCE_LOCK" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock sivaro_warnings)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    SIVARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SIVARO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Empty values would shift the property/value pairs, so only given ones are listed.
  # gtest_discover_tests writes list values apart, so a suite carries one label.
  list(LENGTH T_LABELS label_count)
  if(label_count GREATER 1)
    message(FATAL_ERROR "${T_NAME}: one label per test suite")
  endif()
  set(properties LABELS "${T_LABELS}" TIMEOUT 300)
  if(T_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  if(T_FIXTURES)
    list(APPEND properties FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# One test executable per folder below the current one: every *.cpp of tests/<Lib>/<Area>
# becomes the suite <Lib>_<Area>_tests. The suites of SINK_FOLDERS use the session's test sink.
function(sivaro_add_test_folders prefix)
  cmake_parse_arguments(F "" "" "LIBS;LABELS;FIXTURES;SINK_FOLDERS" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/*.cpp)
      set(lock "")
      if(child IN_LIST F_SINK_FOLDERS)
        set(lock test_sink)
      endif()
      if(sources)
        sivaro_add_test(NAME ${prefix}_${child}_tests SOURCES ${sources} LIBS ${F_LIBS} LABELS ${F_LABELS}
          FIXTURES ${F_FIXTURES} RESOURCE_LOCK "${lock}")
      endif()
    endif()
  endforeach()
endfunction()
