# The floors of src/ as libraries. A floor's headers are included as "NAME/file.h" through
# build/floors/NAME/, which holds only a link to src/NAME/, so that a target sees the headers of the
# floors it links and of no other.
set(QUIRVAL_FLOORS_DIR ${PROJECT_BINARY_DIR}/floors)

# quirval_header_floor(NAME): the interface library quirval_NAME, the headers of src/NAME/ alone.
function(quirval_header_floor name)
  set(root ${QUIRVAL_FLOORS_DIR}/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
  endif()
  add_library(quirval_${name}_headers INTERFACE)
  target_include_directories(quirval_${name}_headers INTERFACE ${root})
endfunction()

# quirval_floor(NAME [FLOOR_TARGET...]): the library quirval_NAME of src/NAME/*.cpp with its headers,
# linking the floors named after it.
function(quirval_floor name)
  quirval_header_floor(${name})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(quirval_${name} STATIC ${sources})
  target_link_libraries(quirval_${name} PUBLIC quirval_${name}_headers ${ARGN})
endfunction()
