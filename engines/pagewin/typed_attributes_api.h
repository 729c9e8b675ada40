#pragma once
// Typed reads and writes of page attributes: the one path by which the property engines and
// the program's page-object wrappers change what a page shows. Each call goes through the
// page engine's SetAttribute and GetAttribute entries as registered at the time of the call,
// so a write is checked by the engine's attribute rules (a real must be finite, a colour an
// RGB value or automatic or none, a text valid UTF-8 within its size) and a successful write
// marks the object's page for redrawing.
//
// A write answers kResultOk or the engine's error, ERROR_PROC_NOT_FOUND without an engine; a
// refused write changes nothing. A read answers true and the value, or false (and leaves the
// value as it was) when the engine refused or is absent.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/last_error.h"
#include "platform/win/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pagewin {

// An attribute as the entries carry it: an integer value, or a pointer to the value.
inline DWORD SetRaw(Handle object, UINT code, LPARAM value) {
    auto set = Entry<Ordinal::SetAttribute>();
    return set ? set(object, code & 0xFFFF, value) : static_cast<DWORD>(ERROR_PROC_NOT_FOUND);
}

// The answer of a read with an index (or out-pointer) argument; false when refused.
inline bool GetRaw(Handle object, UINT code, LPARAM index, LPARAM& answer) {
    auto get = Entry<Ordinal::GetAttribute>();
    if (!get)
        return false;
    SetLastError(kResultOk);
    const LPARAM value = get(object, code & 0xFFFF, index);
    if (GetLastError() != kResultOk)
        return false;
    answer = value;
    return true;
}

// Signed, unsigned, flag and flag-word attributes, and handles.
inline DWORD SetInteger(Handle object, UINT code, std::int64_t value) {
    return SetRaw(object, code, static_cast<LPARAM>(value));
}
inline bool GetInteger(Handle object, UINT code, std::int64_t& value) {
    LPARAM answer = 0;
    if (!GetRaw(object, code, 0, answer))
        return false;
    value = answer;
    return true;
}
// The value, or `otherwise` when the read is refused.
inline std::int64_t IntegerOr(Handle object, UINT code, std::int64_t otherwise) {
    std::int64_t value = otherwise;
    return GetInteger(object, code, value) ? value : otherwise;
}

inline DWORD SetReal(Handle object, UINT code, double value) {
    return SetRaw(object, code, reinterpret_cast<LPARAM>(&value));
}
inline bool GetReal(Handle object, UINT code, double& value) {
    double read = 0;
    LPARAM answer = 0;
    if (!GetRaw(object, code, reinterpret_cast<LPARAM>(&read), answer))
        return false;
    value = read;
    return true;
}

inline DWORD SetText(Handle object, UINT code, const std::string& text) {
    return SetRaw(object, code, reinterpret_cast<LPARAM>(text.c_str()));
}
inline bool GetText(Handle object, UINT code, std::string& text) {
    std::vector<char> buffer(kTextBytes + 1, '\0');
    LPARAM length = 0;
    if (!GetRaw(object, code, reinterpret_cast<LPARAM>(buffer.data()), length) || length < 0 ||
        static_cast<std::size_t>(length) > kTextBytes)
        return false;
    text.assign(buffer.data(), static_cast<std::size_t>(length));
    return true;
}

// An RGB value, kColourAutomatic or kColourNone.
inline DWORD SetColour(Handle object, UINT code, COLORREF colour) {
    return SetRaw(object, code, static_cast<LPARAM>(colour));
}
inline bool GetColour(Handle object, UINT code, COLORREF& colour) {
    LPARAM answer = 0;
    if (!GetRaw(object, code, 0, answer))
        return false;
    colour = static_cast<COLORREF>(answer);
    return true;
}

inline DWORD SetRectangle(Handle object, UINT code, const Rectangle& frame) {
    return SetRaw(object, code, reinterpret_cast<LPARAM>(&frame));
}
inline bool GetRectangle(Handle object, UINT code, Rectangle& frame) {
    Rectangle read{};
    LPARAM answer = 0;
    if (!GetRaw(object, code, reinterpret_cast<LPARAM>(&read), answer))
        return false;
    frame = read;
    return true;
}

} // namespace pagewin
