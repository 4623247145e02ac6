#pragma once

// A start with a window, or one handed over to the Quorvel that has the
// catalogue open already: the exit status of the program. The window and
// all it needs form a module of their own, which the program loads only for
// such a start and reaches by this unmangled name.
extern "C" int quorvelStartWindow(int argc, char **argv);
