# Fails the build when a catalogue is not finished: every text of the program must have its
# translation, marked done, in the one context the program looks texts up in. A text the
# program no longer has (vanished or obsolete) is an unfinished update too.
#
# usage: cmake -DCATALOGUE=FILE.ts -DSTAMP=FILE -P CheckCatalogue.cmake
file(READ "${CATALOGUE}" text)
string(REGEX MATCHALL "<name>[^<]*</name>" contexts "${text}")
list(REMOVE_DUPLICATES contexts)
if(NOT contexts STREQUAL "<name>zaptile3</name>")
  message(FATAL_ERROR "${CATALOGUE}: texts must be in the one context zaptile3, not ${contexts}")
endif()
string(REGEX MATCHALL "<message>.*</message>" all "${text}")
string(REGEX MATCHALL "<message>" messages "${text}")
list(LENGTH messages count)
set(problems "")
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"[a-z]+\"" unfinished "${text}")
foreach(entry IN LISTS unfinished)
  string(REGEX REPLACE "[ \t\r\n]*<translation.*" "" entry "${entry}")
  list(APPEND problems "${entry}")
endforeach()
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation></translation>" empty "${text}")
foreach(entry IN LISTS empty)
  string(REGEX REPLACE "[ \t\r\n]*<translation.*" "" entry "${entry}")
  list(APPEND problems "${entry}")
endforeach()
if(problems)
  list(LENGTH problems unfinishedCount)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "${CATALOGUE}: ${unfinishedCount} of ${count} texts have no finished "
    "translation (scripts/update-catalogues.sh, then translate them):\n  ${listed}")
endif()
file(WRITE "${STAMP}" "${count}\n")
