#pragma once
// The system's request to end the program (SIGTERM at shut-down or log-off,
// SIGHUP when the terminal or session goes, SIGINT from Ctrl+C) arrives as an
// event of the event loop: the signal handler only writes the signal's number
// into a socket pair, and a socket notifier reads it there. What to do is up
// to the program; nothing here ends it.
#include <functional>

// Catches SIGTERM, SIGINT and SIGHUP from now on and calls `behandlung` with
// the signal's number in the event loop of the calling (main) thread, once per
// signal received. A later call replaces the handler. False when the socket
// pair or the handlers cannot be set up (the signals then keep their defaults).
bool fnc_SystemSignaleAbfangen(std::function<void(int)> behandlung);
