# What a host compiles and links against, in the build tree and installed:
# the gateways' header and the stand-in host's headers under bitfcns/ (so
# `#include <bitfcns/gateways.hpp>`), the exported targets bitfcns::bitfcns
# and bitfcns::kahostlib with their CMake package, and a pkg-config file.

# ---- public headers -----------------------------------------------------------
# The build tree holds them as they are installed, for a project that adds
# this one as a subdirectory.
set(BITFCNS_HEADER_DIR ${PROJECT_BINARY_DIR}/include)
file(GLOB BITFCNS_HOST_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/include/ka/*.hpp)
configure_file(${PROJECT_SOURCE_DIR}/src/gateways.hpp ${BITFCNS_HEADER_DIR}/bitfcns/gateways.hpp COPYONLY)
foreach(header ${BITFCNS_HOST_HEADERS})
  get_filename_component(name ${header} NAME)
  configure_file(${header} ${BITFCNS_HEADER_DIR}/bitfcns/ka/${name} COPYONLY)
endforeach()
target_include_directories(kahostlib INTERFACE $<BUILD_INTERFACE:${BITFCNS_HEADER_DIR}>
                                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
# The headers are C++20.
target_compile_features(kahostlib PUBLIC cxx_std_20)
install(FILES ${PROJECT_SOURCE_DIR}/src/gateways.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/bitfcns)
install(FILES ${BITFCNS_HOST_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/bitfcns/ka)

# ---- CMake package: find_package(bitfcns CONFIG) -------------------------------
include(CMakePackageConfigHelpers)
set(BITFCNS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/bitfcns)
install(EXPORT bitfcnsTargets NAMESPACE bitfcns:: DESTINATION ${BITFCNS_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/bitfcnsConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/bitfcnsConfig.cmake
                              INSTALL_DESTINATION ${BITFCNS_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/bitfcnsConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/bitfcnsConfig.cmake
              ${PROJECT_BINARY_DIR}/package/bitfcnsConfigVersion.cmake DESTINATION ${BITFCNS_CMAKE_DIR})

# ---- pkg-config: bitfcns.pc -----------------------------------------------------
# Its prefix is the one of the install step (cmake --install --prefix), filled
# in then; the directories below it are written relative to it unless they
# were given as absolute paths.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(BITFCNS_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(BITFCNS_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
# The prefix line keeps @CMAKE_INSTALL_PREFIX@ for the install step's own
# configure_file below.
set(BITFCNS_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/bitfcns.pc.in ${PROJECT_BINARY_DIR}/package/bitfcns.pc.in @ONLY)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(BITFCNS_PC_DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
else()
  set(BITFCNS_PC_DESTINATION "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig")
endif()
install(CODE "configure_file(\"${PROJECT_BINARY_DIR}/package/bitfcns.pc.in\" \"${PROJECT_BINARY_DIR}/package/bitfcns.pc\" @ONLY)
file(INSTALL \"${PROJECT_BINARY_DIR}/package/bitfcns.pc\" DESTINATION \"${BITFCNS_PC_DESTINATION}\")")
