#pragma once

struct RunOptions;

// One workstation of the workstation run: opens the shop's database as the program does and runs
// its operations through the core's writers, in this process: new sales and purchases on the same
// few items and stores, quantity changes of its own documents, deletions of its own documents.
// An operation another workstation's write kept out is tried again a few times, then reported.
// Prints {"saves", "edits", "deletions", "retried", "reported", "refused", "failed",
// "messages": [the first few]}.
namespace Worker {

int run(const RunOptions& options);

} // namespace Worker
