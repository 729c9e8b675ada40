/*
 * Drives one embedded object at a time through IPersistStorage, against sub-storages of a
 * temporary root, and logs each step just before taking it. insertNew and load drop the previous
 * object, then open a storage and take the new object on. The three saving operations write and
 * commit through SaveInto and differ in which storage the object ends up with. They need an object
 * taken on before and answer E_UNEXPECTED without one.
 */
#include "platform/classlib/testing/test_container.h"

#include <gtest/gtest.h>

namespace testing {

namespace {

constexpr DWORD kContainerRoot =
    STGM_DELETEONRELEASE | STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kObjectCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
// No STGM_CREATE here: load must find the existing storage, not replace it with an empty one.
constexpr DWORD kObjectOpen = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

} // namespace

TestContainer::TestContainer() {
    EXPECT_EQ(StgCreateDocfile(nullptr, kContainerRoot, 0, &root_), S_OK);
}

TestContainer::~TestContainer() {
    release();
    if (root_)
        root_->Release();
}

void TestContainer::release() {
    // The object goes first, since it may still hold the storage.
    if (object_) {
        object_->Release();
        object_ = nullptr;
    }
    if (storage_) {
        storage_->Release();
        storage_ = nullptr;
    }
}

// The object taken on (with the step it is told next in the log) once its storage is open;
// false, and nothing taken, when the storage could not be opened.
bool TestContainer::TakeOn(IPersistStorage* object, HRESULT opened, const char* step) {
    if (FAILED(opened))
        return false;
    object->AddRef();
    object_ = object;
    log_.push_back(step);
    return true;
}

HRESULT TestContainer::insertNew(IPersistStorage* object, const char* name) {
    release();
    const HRESULT hr = root_->CreateStorage(name, kObjectCreate, 0, 0, &storage_);
    // An object whose InitNew fails stays taken on until the next release().
    return TakeOn(object, hr, "InitNew") ? object_->InitNew(storage_) : hr;
}

HRESULT TestContainer::load(IPersistStorage* object, const char* name) {
    release();
    const HRESULT hr = root_->OpenStorage(name, nullptr, kObjectOpen, nullptr, 0, &storage_);
    return TakeOn(object, hr, "Load") ? object_->Load(storage_) : hr;
}

HRESULT TestContainer::SaveInto(IStorage* target, BOOL sameAsLoad) {
    log_.push_back(sameAsLoad ? "Save(same)" : "Save(new)");
    const HRESULT hr = object_->Save(target, sameAsLoad);
    if (FAILED(hr))
        return hr;
    log_.push_back("Commit");
    return target->Commit(STGC_DEFAULT);
}

// The object told that no save is pending any more; the answer is the save's failure or else
// the object's own.
HRESULT TestContainer::CompleteInPlace(HRESULT saved) {
    log_.push_back("SaveCompleted(null)");
    const HRESULT completed = object_->SaveCompleted(nullptr);
    return FAILED(saved) ? saved : completed;
}

HRESULT TestContainer::SaveIntoNew(const char* name, IStorage** target) {
    if (!object_)
        return E_UNEXPECTED;
    const HRESULT hr = root_->CreateStorage(name, kObjectCreate, 0, 0, target);
    // When the save fails, *target stays set, which tells the callers that a storage was made and
    // the object still awaits SaveCompleted.
    return FAILED(hr) ? hr : SaveInto(*target, FALSE);
}

HRESULT TestContainer::save() {
    if (!object_)
        return E_UNEXPECTED;
    // SaveCompleted follows a failed save too, so the object does not stay in its saving state.
    return CompleteInPlace(SaveInto(storage_, TRUE));
}

HRESULT TestContainer::saveAs(const char* name) {
    IStorage* target = nullptr;
    HRESULT hr = SaveIntoNew(name, &target);
    if (FAILED(hr)) {
        if (target) {
            CompleteInPlace(hr);
            target->Release();
        }
        return hr;
    }
    log_.push_back("HandsOffStorage");
    hr = object_->HandsOffStorage();
    log_.push_back("SaveCompleted(new)");
    const HRESULT completed = object_->SaveCompleted(target);
    // The reference in target passes to storage_ even when a call above failed, so it is not
    // released here.
    storage_->Release();
    storage_ = target;
    return FAILED(hr) ? hr : completed;
}

HRESULT TestContainer::saveCopy(const char* name) {
    IStorage* target = nullptr;
    const HRESULT hr = SaveIntoNew(name, &target);
    if (!target)
        return hr;
    const HRESULT answer = CompleteInPlace(hr);
    target->Release();
    return answer;
}

} // namespace testing
