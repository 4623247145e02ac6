#pragma once

#include <chrono>

// The pause of a wait for another program: the program's own events go on
// (its windows paint, its timers fire, it serves the clipboard) until one has
// been handled or the pause is over, whichever comes first.
void handleEventsDuring(std::chrono::milliseconds longest);
