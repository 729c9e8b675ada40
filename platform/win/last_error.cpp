/*
 * One thread_local variable backs both functions, so neither needs a lock.
 */
#include "platform/win/last_error.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
} // namespace

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD code) {
    lastError = code;
}
