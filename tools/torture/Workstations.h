#pragma once

struct RunOptions;

// Several workstations writing to one small shop at once, each a worker process of this program.
// Afterwards no stock update may be lost, no two documents of one side may share a number, and
// every operation of every worker must be accounted for, none of them failed. Prints {"engine",
// "processes", "operations", "saves per second", "retried", "reported", "faults"}, each worker's
// counts and each fault on standard error.
namespace Workstations {

// 0 without a fault, 1 with one; throws std::runtime_error when the run cannot go on.
int run(const RunOptions& options);

} // namespace Workstations
