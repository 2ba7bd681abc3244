# Declarations: the common declaration model and each kind's rules (no windows here).
include_guard(GLOBAL)
target_sources(decldesk_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/common/AlanBicimi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/Beyanname.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/BeyannameKomutlari.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/BeyannameKurallari.h
  ${CMAKE_CURRENT_LIST_DIR}/common/BeyannameTuru.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/Yuvarla.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdv1/Kdv1Rules.cpp
)
