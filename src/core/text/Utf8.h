#pragma once

// Free of Qt, so that the X11 code (whose headers clash with Qt's) can use it.

#include <cstddef>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const unsigned char *bytes, std::size_t length);
