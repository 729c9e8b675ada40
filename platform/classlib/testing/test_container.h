#pragma once
// An in-process container of embedded objects, for tests: it keeps each object's storage as a
// transacted sub-storage of a temporary root of its own and drives the object through
// IPersistStorage as container programs do. After Save it commits the object's storage
// (which publishes the save to the container's root); before SaveCompleted with a new storage
// it calls HandsOffStorage. Every call it makes is logged in order ("InitNew", "Save(same)",
// "Save(new)", "Commit", "HandsOffStorage", "SaveCompleted(null)", "SaveCompleted(new)",
// "Load"), and each operation answers the first failure it met.

#include "platform/ole/persist.h"

#include <string>
#include <vector>

namespace testing {

class TestContainer {
public:
    // The container's root; a test fails when it cannot be made.
    TestContainer();
    // Releases the object and every storage.
    ~TestContainer();
    TestContainer(const TestContainer&) = delete;
    TestContainer& operator=(const TestContainer&) = delete;

    IStorage* root() const { return root_; }
    // The storage the object holds at present.
    IStorage* objectStorage() const { return storage_; }
    const std::vector<std::string>& log() const { return log_; }

    // A new embedding: InitNew on a new sub-storage `name`.
    HRESULT insertNew(IPersistStorage* object, const char* name);
    // A saved embedding: Load from the existing sub-storage `name`.
    HRESULT load(IPersistStorage* object, const char* name);
    // Save(storage, TRUE), then the commit and SaveCompleted(null).
    HRESULT save();
    // Save into a new sub-storage `name` (Save(new, FALSE) and its commit), then
    // HandsOffStorage and SaveCompleted(new); the object's old storage is released.
    HRESULT saveAs(const char* name);
    // Save into a new sub-storage `name` (Save(new, FALSE) and its commit), then
    // SaveCompleted(null); the copy is released and the object keeps its storage.
    HRESULT saveCopy(const char* name);
    // Releases the object and its storage; the container's root keeps what was committed.
    void release();

private:
    bool TakeOn(IPersistStorage* object, HRESULT opened, const char* step);
    HRESULT SaveInto(IStorage* target, BOOL sameAsLoad);
    // A new storage of that name under the root (in *target, left null when it could not be
    // made) with the object saved into it.
    HRESULT SaveIntoNew(const char* name, IStorage** target);
    HRESULT CompleteInPlace(HRESULT saved);

    IStorage* root_ = nullptr;
    IStorage* storage_ = nullptr;
    IPersistStorage* object_ = nullptr;
    std::vector<std::string> log_;
};

} // namespace testing
