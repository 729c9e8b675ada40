#pragma once
// An interface pointer released when its holder goes.

namespace ole {

template <typename T>
struct Held {
    T* p = nullptr;
    ~Held() {
        if (p)
            p->Release();
    }
};

} // namespace ole
