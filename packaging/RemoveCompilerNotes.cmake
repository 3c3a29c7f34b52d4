# Run at install time, after the program and the sound module are installed: a stripped
# install (the Debian package, or cmake --install --strip) also drops the compilers' notes
# (.comment), as Debian strips its own packages.
#   zaptile_objcopy   objcopy
#   zaptile_stripped  the files, relative to the install prefix
if(NOT CMAKE_INSTALL_DO_STRIP)
  return()
endif()
foreach(file IN LISTS zaptile_stripped)
  set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${file}")
  execute_process(COMMAND "${zaptile_objcopy}" --remove-section=.comment "${path}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not remove the compilers' notes from ${path}")
  endif()
endforeach()
