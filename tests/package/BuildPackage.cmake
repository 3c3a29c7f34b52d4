# Builds the game on its own as a user would, with the tests and benchmarks left out and
# GoogleTest and Google Benchmark out of reach, makes its Debian package and installs it into
# a folder of its own (DESTDIR), prefix /usr.
#   cmake -DSOURCE=... -DBUILD=... -DROOT=... -DGENERATOR=... -DWERROR=... -P BuildPackage.cmake
foreach(variable SOURCE BUILD ROOT GENERATOR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR}
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DZAPTILE_BENCHMARKS=OFF
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DZAPTILE_WERROR=${WERROR})
file(GLOB old_packages "${BUILD}/*.deb")
if(old_packages)
  file(REMOVE ${old_packages})
endif()
# Two compilers at most: the other tests run meanwhile.
run(${CMAKE_COMMAND} --build ${BUILD} --target package --parallel 2)
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix /usr)
