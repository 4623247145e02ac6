# The build of scripts/test and scripts/fuzz, for cmake -C: AddressSanitizer
# and UndefinedBehaviorSanitizer, the fuzz targets in the same tree, and
# precompiled headers. clang, since libFuzzer comes only with clang, and
# version 16, as older ones cannot compile the C++20 ranges of libstdc++ 12.
# With lld it also compiles and links this tree well ahead of g++ and ld.
set(CMAKE_CXX_COMPILER clang++-16 CACHE FILEPATH "" FORCE)
set(CMAKE_BUILD_TYPE Debug CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS -fuse-ld=lld-16 CACHE STRING "" FORCE)
set(QUORVEL_SANITIZE ON CACHE BOOL "" FORCE)
set(QUORVEL_BUILD_FUZZ ON CACHE BOOL "" FORCE)
set(QUORVEL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(QUORVEL_PRECOMPILE_HEADERS ON CACHE BOOL "" FORCE)
