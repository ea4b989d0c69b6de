# The version, written once in project(): the programs read it from build/version/quirval_version.h,
# the page and the man pages are filled with it, and a Debian build refuses a changelog that names
# another.

configure_file(${PROJECT_SOURCE_DIR}/cmake/quirval_version.h.in ${PROJECT_BINARY_DIR}/version/quirval_version.h @ONLY)
add_library(quirval_version INTERFACE)
target_include_directories(quirval_version INTERFACE ${PROJECT_BINARY_DIR}/version)

# debian/rules passes the changelog's version, the one dpkg names the package after.
set(QUIRVAL_PACKAGE_VERSION "" CACHE STRING "The version the package is built as (debian/changelog's); empty outside a package build")
if(QUIRVAL_PACKAGE_VERSION AND NOT QUIRVAL_PACKAGE_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is version ${QUIRVAL_PACKAGE_VERSION}, but CMakeLists.txt's "
                      "project() says ${PROJECT_VERSION}: add an entry (dch -v ${PROJECT_VERSION})")
endif()
