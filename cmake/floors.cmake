# quirval_floor(NAME [FLOOR_TARGET...]): the library quirval_NAME of src/NAME/*.cpp (an interface
# library when the folder has headers only), linking the floors named after it. Its headers are
# included as "NAME/file.h" through build/floors/NAME/, which holds only a link to src/NAME/, so that a
# target sees the headers of the floors it links and of no other.
set(QUIRVAL_FLOORS_DIR ${PROJECT_BINARY_DIR}/floors)

function(quirval_floor_headers name)
  set(root ${QUIRVAL_FLOORS_DIR}/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
  endif()
  set(QUIRVAL_FLOOR_ROOT ${root} PARENT_SCOPE)
endfunction()

function(quirval_floor name)
  quirval_floor_headers(${name})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  # The platforms are libraries of their own, one linked into each program.
  if(name STREQUAL "platform")
    set(sources)
  endif()
  if(sources)
    add_library(quirval_${name} STATIC ${sources})
    target_include_directories(quirval_${name} PUBLIC ${QUIRVAL_FLOOR_ROOT})
    target_link_libraries(quirval_${name} PUBLIC ${ARGN})
  else()
    add_library(quirval_${name} INTERFACE)
    target_include_directories(quirval_${name} INTERFACE ${QUIRVAL_FLOOR_ROOT})
    target_link_libraries(quirval_${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The programs' own folder, src/app/: its headers for the programs, the fuzzers and the tests.
quirval_floor_headers(app)
add_library(quirval_app INTERFACE)
target_include_directories(quirval_app INTERFACE ${QUIRVAL_FLOOR_ROOT})
