# Checks which texts a linked program holds: fails unless every PRESENT text is in FILE and
# no ABSENT text is. Texts are ;-separated lists.
#
#   cmake -DFILE=<binary> -DPRESENT=<texts> -DABSENT=<texts> -P CheckLinkedTexts.cmake
cmake_minimum_required(VERSION 3.25)
foreach(text IN LISTS PRESENT)
  file(STRINGS "${FILE}" found LIMIT_COUNT 1 REGEX "${text}")
  if(NOT found)
    message(FATAL_ERROR "${FILE} does not hold \"${text}\"")
  endif()
endforeach()
foreach(text IN LISTS ABSENT)
  file(STRINGS "${FILE}" found LIMIT_COUNT 1 REGEX "${text}")
  if(found)
    message(FATAL_ERROR "${FILE} holds \"${text}\"")
  endif()
endforeach()
