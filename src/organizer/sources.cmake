# Communication and organizer: the SMS component interface.
target_sources(decldesk_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IKRSMSObject.h
  ${CMAKE_CURRENT_LIST_DIR}/SmsBileseni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsKomutlari.cpp
)
