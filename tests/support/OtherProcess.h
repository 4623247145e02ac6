#pragma once

#include <functional>

// Runs work in a child process, as a second Quorvel working on the same
// files would, and tells whether it returned true. The child uses no
// widgets and ends without running this process's exit handlers.
bool inAnotherProcess(const std::function<bool()> &work);
