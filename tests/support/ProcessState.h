#pragma once

namespace testing_support {

// Puts back what a run of the game changes for the whole process, as a fresh run finds it: the
// text language (Chinese), no cached pictures, the source tree's assets and tables folders, and
// the random source seeded with 0. Every test world starts with this, so nothing one world set
// reaches the next. (Single-instance managers belong to the engine they registered in, and the
// engine reseeds the random source with its own seed.)
void ResetRunState();

// ResetRunState, and what the game sets up once for the process before any engine runs: the
// physics layers (only "Default" again). Done before every test.
void ResetProcessState();

}  // namespace testing_support
