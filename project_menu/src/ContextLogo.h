// ContextLogo: the maker's logo splash: the logo fades in and out on black; the screen closes
// after 3.5 s, or earlier on a fire key or a press.
#pragma once

#include "Context.h"

class ContextLogo : public Context {
public:
    ContextLogo();
    ~ContextLogo() override;
};
