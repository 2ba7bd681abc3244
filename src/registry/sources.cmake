include_guard(GLOBAL)
find_package(LibXml2 REQUIRED)
target_sources(decldesk_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MukellefIslemleri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MukellefKurallari.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Secimler.cpp
)
target_link_libraries(decldesk_core PRIVATE LibXml2::LibXml2)
target_sources(decldesk_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TFrmMusavirKart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmMusavirArama.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmVergiDairesiArama.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmMukellefArama.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmMukellefSecim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmMukellefKart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmXmlVeriAl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KayitPencereleri.cpp
)
