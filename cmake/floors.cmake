# The floors of src/ as libraries. A floor's headers are included as "NAME/file.h" through
# build/floors/NAME/, which holds only a link to src/NAME/, so that a target sees the headers of the
# floors it links and of no other. The floors are listed once, by the quirval_floor calls from the
# bottom up: QUIRVAL_FLOORS holds them in that order, QUIRVAL_PLATFORM_FLOORS those that link the
# platform's header, for the floors test and the browser build.
set(QUIRVAL_FLOORS_DIR ${PROJECT_BINARY_DIR}/floors)
set(QUIRVAL_FLOORS)
set(QUIRVAL_PLATFORM_FLOORS)

# quirval_header_floor(NAME): the interface library quirval_NAME_headers, the headers of src/NAME/ alone.
function(quirval_header_floor name)
  set(root ${QUIRVAL_FLOORS_DIR}/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
  endif()
  add_library(quirval_${name}_headers INTERFACE)
  target_include_directories(quirval_${name}_headers INTERFACE ${root})
endfunction()

# quirval_floor(NAME [TARGET...]): the library quirval_NAME of src/NAME/*.cpp with its headers,
# linking the targets named after it (the floor below, and quirval_platform_headers for a floor that
# calls the platform), and the floor's entry in QUIRVAL_FLOORS (and QUIRVAL_PLATFORM_FLOORS).
function(quirval_floor name)
  quirval_header_floor(${name})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(quirval_${name} STATIC ${sources})
  target_link_libraries(quirval_${name} PUBLIC quirval_${name}_headers ${ARGN})
  set(QUIRVAL_FLOORS ${QUIRVAL_FLOORS} ${name} PARENT_SCOPE)
  if(quirval_platform_headers IN_LIST ARGN)
    set(QUIRVAL_PLATFORM_FLOORS ${QUIRVAL_PLATFORM_FLOORS} ${name} PARENT_SCOPE)
  endif()
endfunction()
