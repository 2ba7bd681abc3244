target_sources(decldesk_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DbWidgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListeGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KartPenceresi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AramaPenceresi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChoiceDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurkceArayuz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Simgeler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramArayuzu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramStili.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminationCloser.cpp
)
