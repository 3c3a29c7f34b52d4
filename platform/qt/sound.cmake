# The sound player behind PlaySoundA.
qt_wrap_cpp(zaptile_sound_moc ${CMAKE_CURRENT_LIST_DIR}/QtSoundPlayer.h TARGET zaptile_platform_qt)
target_sources(zaptile_platform_qt PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QtSoundPlayer.cpp
  ${zaptile_sound_moc})
