target_sources(decldesk_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DbWidgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbGrid.cpp
)
