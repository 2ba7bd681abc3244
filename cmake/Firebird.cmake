# Firebird ships no pkg-config or CMake file: find the client header and library ourselves.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h PATHS /usr/include /opt/firebird/include)
find_library(FIREBIRD_LIBRARY NAMES fbclient PATHS /usr/lib/x86_64-linux-gnu /opt/firebird/lib)
if(NOT FIREBIRD_INCLUDE_DIR OR NOT FIREBIRD_LIBRARY)
  message(FATAL_ERROR "Firebird client not found: run scripts/install-deps")
endif()
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
  IMPORTED_LOCATION "${FIREBIRD_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${FIREBIRD_INCLUDE_DIR}")
