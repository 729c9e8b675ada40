#pragma once
// Starting another program: the program's path and its arguments, each handed over as it is,
// without a shell that would read them. Qt-free.

#include <string>
#include <vector>

namespace win {

// Starts the program detached from this one; false when it could not be started (missing,
// not executable).
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Runs the program and waits for it to end, its output discarded; answers its exit status,
// or -1 when it could not be started, did not end within a minute (it is then killed) or
// crashed.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

} // namespace win
