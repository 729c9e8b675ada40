#pragma once
// OGraphPageObject: the wrapper of the page a page window shows.

#include "page/page_object.h"

class OGraphPageObject : public OPageObject {
public:
    explicit OGraphPageObject(HWND pageWindow)
        : OPageObject(static_cast<int>(pagewin::Kind::Page), pageWindow, 0) {}
};
