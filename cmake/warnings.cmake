add_library(oriwen_warnings INTERFACE)
target_compile_options(oriwen_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wpedantic)
if(ORIWEN_WERROR)
  target_compile_options(oriwen_warnings INTERFACE -Werror)
endif()

# GCC 12 at -O3 warns of overlapping copies inside std::string's own
# concatenation ("(" + std::to_string(n) + ")"), a known false positive
# (GCC bug 105329); the Windows cross build meets it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(oriwen_warnings INTERFACE -Wno-restrict)
endif()
