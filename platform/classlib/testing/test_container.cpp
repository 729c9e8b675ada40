#include "platform/classlib/testing/test_container.h"

#include <gtest/gtest.h>

namespace testing {

namespace {

constexpr DWORD kContainerRoot =
    STGM_DELETEONRELEASE | STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kObjectCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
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
    if (object_) {
        object_->Release();
        object_ = nullptr;
    }
    if (storage_) {
        storage_->Release();
        storage_ = nullptr;
    }
}

HRESULT TestContainer::insertNew(IPersistStorage* object, const char* name) {
    release();
    HRESULT hr = root_->CreateStorage(name, kObjectCreate, 0, 0, &storage_);
    if (FAILED(hr))
        return hr;
    object->AddRef();
    object_ = object;
    log_.push_back("InitNew");
    return object_->InitNew(storage_);
}

HRESULT TestContainer::load(IPersistStorage* object, const char* name) {
    release();
    HRESULT hr = root_->OpenStorage(name, nullptr, kObjectOpen, nullptr, 0, &storage_);
    if (FAILED(hr))
        return hr;
    object->AddRef();
    object_ = object;
    log_.push_back("Load");
    return object_->Load(storage_);
}

HRESULT TestContainer::SaveInto(IStorage* target, BOOL sameAsLoad) {
    log_.push_back(sameAsLoad ? "Save(same)" : "Save(new)");
    const HRESULT hr = object_->Save(target, sameAsLoad);
    if (FAILED(hr))
        return hr;
    log_.push_back("Commit");
    return target->Commit(STGC_DEFAULT);
}

HRESULT TestContainer::save() {
    if (!object_)
        return E_UNEXPECTED;
    HRESULT hr = SaveInto(storage_, TRUE);
    log_.push_back("SaveCompleted(null)");
    const HRESULT completed = object_->SaveCompleted(nullptr);
    return FAILED(hr) ? hr : completed;
}

HRESULT TestContainer::saveAs(const char* name) {
    if (!object_)
        return E_UNEXPECTED;
    IStorage* target = nullptr;
    HRESULT hr = root_->CreateStorage(name, kObjectCreate, 0, 0, &target);
    if (FAILED(hr))
        return hr;
    hr = SaveInto(target, FALSE);
    if (FAILED(hr)) {
        log_.push_back("SaveCompleted(null)");
        object_->SaveCompleted(nullptr);
        target->Release();
        return hr;
    }
    log_.push_back("HandsOffStorage");
    hr = object_->HandsOffStorage();
    log_.push_back("SaveCompleted(new)");
    const HRESULT completed = object_->SaveCompleted(target);
    storage_->Release();
    storage_ = target;
    return FAILED(hr) ? hr : completed;
}

HRESULT TestContainer::saveCopy(const char* name) {
    if (!object_)
        return E_UNEXPECTED;
    IStorage* target = nullptr;
    HRESULT hr = root_->CreateStorage(name, kObjectCreate, 0, 0, &target);
    if (FAILED(hr))
        return hr;
    hr = SaveInto(target, FALSE);
    log_.push_back("SaveCompleted(null)");
    const HRESULT completed = object_->SaveCompleted(nullptr);
    target->Release();
    return FAILED(hr) ? hr : completed;
}

} // namespace testing
