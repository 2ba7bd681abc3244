include_guard(GLOBAL)
find_package(LibXml2 REQUIRED)
target_sources(decldesk_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MukellefIslemleri.cpp
)
target_link_libraries(decldesk_core PRIVATE LibXml2::LibXml2)
