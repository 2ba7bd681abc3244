# One static library per folder, and includes that only point down.
#
# decldesk_library(<target> SOURCES <files...> [PUBLIC <libs...>] [PRIVATE <libs...>] [PREFIX <path>])
#
# The library's headers are offered to others through an include folder of its own in the build
# tree, <build>/include/<target>/<prefix>/..., holding one link per header of the library's
# folder (sub-folders that are libraries of their own are left out). <prefix> is the folder's
# path below src/ ("registry", "registry/ui"), so a header is always written from the src root:
#     #include "registry/MukellefIslemleri.h"
# A target sees a library's headers only when it links that library, and a library names only
# those below it: an include that points up (or sideways to an area it does not link) does not
# compile.
function(decldesk_library target)
  cmake_parse_arguments(L "" "PREFIX" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT L_PREFIX)
    file(RELATIVE_PATH L_PREFIX ${CMAKE_SOURCE_DIR}/src ${dir})
  endif()
  add_library(${target} STATIC ${L_SOURCES})

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
  file(GLOB_RECURSE sublibs CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*/CMakeLists.txt)
  set(inc ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${inc})
  foreach(h IN LISTS headers)
    set(own TRUE)
    foreach(sub IN LISTS sublibs)
      get_filename_component(subdir ${sub} DIRECTORY)
      string(FIND "${h}" "${subdir}/" at)
      if(at EQUAL 0)
        set(own FALSE)
      endif()
    endforeach()
    if(own)
      get_filename_component(hdir ${inc}/${L_PREFIX}/${h} DIRECTORY)
      file(MAKE_DIRECTORY ${hdir})
      file(CREATE_LINK ${dir}/${h} ${inc}/${L_PREFIX}/${h} SYMBOLIC)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${inc})
  target_include_directories(${target} PUBLIC ${inc})
  target_link_libraries(${target} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  decldesk_warnings(${target})
endfunction()

# decldesk_core_libraries(<target...>): the libraries that hold no window. The configure step
# fails when one of them links Qt6::Widgets (or Qt6::PrintSupport), directly or through another
# library.
function(decldesk_core_libraries)
  foreach(target IN LISTS ARGN)
    set(seen "")
    set(todo ${target})
    while(todo)
      list(POP_FRONT todo t)
      if(t IN_LIST seen OR NOT TARGET ${t})
        continue()
      endif()
      list(APPEND seen ${t})
      if(t MATCHES "^Qt6?::(Widgets|PrintSupport)$")
        message(FATAL_ERROR "${target} holds no window and must not link ${t}")
      endif()
      get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
      if(libs)
        string(REGEX REPLACE "\\$<LINK_ONLY:([^>]*)>" "\\1" libs "${libs}")
        list(APPEND todo ${libs})
      endif()
      get_target_property(imported ${t} IMPORTED)
      if(NOT imported)
        get_target_property(libs ${t} LINK_LIBRARIES)
        if(libs)
          list(APPEND todo ${libs})
        endif()
      endif()
    endwhile()
  endforeach()
endfunction()
