# Key codes from Qt key events, and the lock keys' state (read from the X server where
# there is one).
target_sources(zaptile_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyMap.cpp ${CMAKE_CURRENT_LIST_DIR}/KeyMap.h
  ${CMAKE_CURRENT_LIST_DIR}/LockKeys.cpp ${CMAKE_CURRENT_LIST_DIR}/LockKeys.h)

if(UNIX AND NOT APPLE)
  find_package(X11)
  if(X11_FOUND AND X11_Xkb_FOUND)
    target_link_libraries(zaptile_platform_qt PRIVATE X11::X11 X11::Xkb)
    set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/LockKeys.cpp APPEND PROPERTY
      COMPILE_DEFINITIONS ZAPTILE_HAVE_X11)
  else()
    message(STATUS "No X11 headers: the lock keys will read as off")
  endif()
endif()
