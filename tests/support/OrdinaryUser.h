#pragma once

#include <functional>

#include <sys/types.h>

// What permissions mean for an ordinary user is checked in a child process
// that gives up root: CI runs the tests as root, which the permission bits do
// not bind.

// The user the child runs as: nobody under root, else ourselves.
uid_t ordinaryUser();

// Runs checks in a child process as ordinaryUser() and returns the child's
// exit status: what checks returns, or 100 when root could not be given up,
// or -1 when the child did not end normally.
int runAsOrdinaryUser(const std::function<int()> &checks);
