#pragma once
// Helpers shared by the compound-file tests: a temporary folder, released references,
// and reading and writing whole streams.

#include "platform/ole/storage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace oletest {

// A reference that is released when it goes.
template <typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : p_(p) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ~Ref() { Reset(); }
    void Reset() {
        if (p_ != nullptr)
            p_->Release();
        p_ = nullptr;
    }
    T** Out() {
        Reset();
        return &p_;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// A fresh folder under the temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

HRESULT PutStream(IStorage* storage, const char* name, const std::vector<std::uint8_t>& bytes,
                  DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
// The stream's bytes; the result of the open or read in *hr.
std::vector<std::uint8_t> GetStream(IStorage* storage, const char* name, HRESULT* hr = nullptr);
std::string GetText(IStorage* storage, const char* name);
void PutText(IStorage* storage, const char* name, const std::string& text);

// Names in an element list, in its order.
std::vector<std::string> Names(IStorage* storage);

// Makes a file or folder one this process may not write: permissions for an ordinary
// user, the immutable attribute for root (whom permissions do not stop). False when
// neither works here; the caller then skips.
bool MakeUnwritable(const std::string& path);
void MakeWritable(const std::string& path);

// Runs a command through /bin/sh; answers its exit status and collects its output.
int RunCommand(const std::string& command, std::string* output);

constexpr DWORD kRootCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD kRootOpen = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD kRootRead = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READ;
constexpr DWORD kSubCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kSubOpen = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kDirectCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kStreamRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kStreamWrite = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

} // namespace oletest
