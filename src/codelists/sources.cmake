# Code lists: the tax administration's code files read into in-memory tables.
include_guard(GLOBAL)
find_package(LibXml2 REQUIRED)
target_sources(decldesk_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodeList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodeFileReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KodListeleri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlFileReader.cpp
)
target_link_libraries(decldesk_core PRIVATE LibXml2::LibXml2)
