// The process-wide records of the game put back as a fresh process has them,
// so that runs in one process stay independent.
#pragma once

// A fresh record, run flags, request records, message log and high-score table.
void ResetProcessState();
