#pragma once

// The whole command: parses argv, runs, returns the exit status (0 done, 1 an entry
// failed or a name was invalid, 2 usage or input errors).
int RunCli(int argc, char** argv);
