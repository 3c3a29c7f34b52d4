# Dialogs built from the templates in res/, and their data exchange.
target_sources(zaptile_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataExchange.cpp)
if(TARGET zaptile_res)
  target_link_libraries(zaptile_platform_qt PUBLIC zaptile_res)
else()
  target_include_directories(zaptile_platform_qt PUBLIC ${PROJECT_SOURCE_DIR}/res)
endif()
