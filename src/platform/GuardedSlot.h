#pragma once

#include <functional>

// Runs a handler so that an exception leaving it (a file that cannot be read,
// a format error in a language-file message) shows the error box and ends
// only that handler; it never crosses Qt's signal code.
void runGuarded(const std::function<void()> &handler);

// The same, as a slot for a connection.
inline std::function<void()> guarded(std::function<void()> handler)
{
    return [handler = std::move(handler)] { runGuarded(handler); };
}
