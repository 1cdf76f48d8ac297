add_library(oriwen_warnings INTERFACE)
target_compile_options(oriwen_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wpedantic)
# GCC 12 reports overlapping copies inside std::string concatenation where
# there are none (GCC bug 105329), in optimised builds such as the mingw-w64
# one; later versions do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(oriwen_warnings INTERFACE -Wno-restrict)
endif()
if(ORIWEN_WERROR)
  target_compile_options(oriwen_warnings INTERFACE -Werror)
endif()

