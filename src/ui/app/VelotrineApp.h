// The graphical app: the menu-bar item, the setup window and the engine host, on Qt's event loop.
#pragma once

namespace velotrine::VelotrineApp {

// Runs the app until it quits; the exit status. A launch while another copy of the same
// installation runs hands over to that copy (which shows its setup window) and ends at once.
// Call it on the main thread before the program has started any other thread.
int run(int& argc, char** argv);

} // namespace velotrine::VelotrineApp
