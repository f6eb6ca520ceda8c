# Shared helpers for the project's libraries, schema libraries and tests.

set(NORVA_WARNINGS -Wall -Wextra)

# norva_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library with warnings on and the repository root as its include root.
function(norva_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NORVA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# norva_proto_library(<name> IMPORT_ROOT <dir> PROTOS a.proto b.proto ...
#                     [IMPORT_DIRS <dir> ...] [DEPS <proto library> ...])
# Generates the C++ classes at build time into the build tree, with the import root as protoc's -I,
# so every file is registered under its bare name. Consumers link <name>, which takes the generated
# archive <name>_gen in whole: a generated file that no code references would otherwise be dropped by
# the linker and be missing from the descriptor pool.
function(norva_proto_library name)
  cmake_parse_arguments(ARG "" "IMPORT_ROOT" "PROTOS;IMPORT_DIRS;DEPS" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/gen_cpp)
  file(MAKE_DIRECTORY ${out_dir})
  set(include_args -I${ARG_IMPORT_ROOT})
  foreach(dir IN LISTS ARG_IMPORT_DIRS)
    list(APPEND include_args -I${dir})
  endforeach()
  set(srcs)
  set(hdrs)
  set(inputs)
  foreach(proto IN LISTS ARG_PROTOS)
    get_filename_component(base ${proto} NAME_WE)
    list(APPEND srcs ${out_dir}/${base}.pb.cc)
    list(APPEND hdrs ${out_dir}/${base}.pb.h)
    list(APPEND inputs ${ARG_IMPORT_ROOT}/${proto})
  endforeach()
  add_custom_command(
    OUTPUT ${srcs} ${hdrs}
    COMMAND protobuf::protoc --cpp_out=${out_dir} ${include_args} ${ARG_PROTOS}
    WORKING_DIRECTORY ${ARG_IMPORT_ROOT}
    DEPENDS ${inputs} protobuf::protoc
    COMMENT "protoc ${name}"
    VERBATIM)
  add_library(${name}_gen STATIC ${srcs} ${hdrs})
  target_include_directories(${name}_gen PUBLIC ${out_dir})
  target_link_libraries(${name}_gen PUBLIC protobuf::libprotobuf ${ARG_DEPS})
  set_target_properties(${name}_gen PROPERTIES NORVA_PROTO_INPUTS "${inputs}")
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_gen>")
endfunction()

# norva_test(<name> [WIDGETS] SOURCES ... LIBS ...)
# One GoogleTest executable, registered with ctest through gtest_discover_tests. Tests see the
# repository root and tests/ as include roots, and NORVA_SOURCE_DIR / NORVA_BINARY_DIR; their main
# (tests/support) pins TZ=Asia/Hong_Kong and QT_QPA_PLATFORM=offscreen unless already set. WIDGETS
# takes the widget main instead: a QApplication in the Fusion style at scale 1.
function(norva_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  set(test_main norva_test_main)
  if(ARG_WIDGETS)
    set(test_main norva_widget_test_main)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${NORVA_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${test_main} GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    NORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" NORVA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, so folders can be added without
# touching their parent.
macro(norva_add_subdirectories)
  file(GLOB _norva_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _norva_children)
  foreach(_child IN LISTS _norva_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
