# Application shell: data module, start-up, main window, login and users. (The connection
# settings files are listed in src/CMakeLists.txt.)
include(${CMAKE_CURRENT_LIST_DIR}/../codelists/sources.cmake)
find_package(LibXml2 REQUIRED)
target_sources(decldesk_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TDMBS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BeyannameVeriKumeleri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KullaniciKurallari.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DuyuruKontrolu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramAdresleri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoVerisi.cpp
)
target_link_libraries(decldesk_core PRIVATE Qt6::Network LibXml2::LibXml2)
target_sources(decldesk_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnaFormPanelleri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KullaniciResmi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MasaustuUyarisi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pencereler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SifreKutusu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmKullaniciTanimlama.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFrmMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrmlogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Uygulama.cpp
)
target_link_libraries(decldesk_ui PRIVATE Qt6::Network)
