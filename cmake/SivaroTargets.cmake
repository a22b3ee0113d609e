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

# sivaro_add_test(NAME name SOURCES ... LIBS ... [LABELS ...] [RESOURCE_LOCK lock] [FIXTURES names])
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
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" TIMEOUT 300 RESOURCE_LOCK "${T_RESOURCE_LOCK}"
               FIXTURES_REQUIRED "${T_FIXTURES}")
endfunction()

# One test executable per folder below the current one: every *.cpp of tests/<Lib>/<Area>
# becomes the suite <Lib>_<Area>_tests.
function(sivaro_add_test_folders prefix)
  cmake_parse_arguments(F "" "" "LIBS;LABELS;FIXTURES" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/*.cpp)
      if(sources)
        sivaro_add_test(NAME ${prefix}_${child}_tests SOURCES ${sources} LIBS ${F_LIBS} LABELS ${F_LABELS} ${child}
          FIXTURES ${F_FIXTURES})
      endif()
    endif()
  endforeach()
endfunction()
