#pragma once

struct RunOptions;

// Kills the admin tool with SIGKILL at random points while it writes, and after each kill checks
// that the next start opens the database without a word and that the database holds the whole
// operation or none of it. Prints {"engine", "kills", "whole", "none", "faults", "byWriter":
// {writer: {"kills", "whole", "none", "faults"}}, "seconds"}, and each fault on standard error.
namespace KillRun {

// 0 without a fault, 1 with one; throws std::runtime_error when the run cannot go on.
int run(const RunOptions& options);

} // namespace KillRun
