# The hot-key control of the key dialog.
target_sources(zaptile_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HotKeyCtrl.cpp ${CMAKE_CURRENT_LIST_DIR}/HotKeyCtrl.h)
