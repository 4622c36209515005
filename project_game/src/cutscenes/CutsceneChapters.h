// CutsceneChapters: which cutscenes each overlay stack type plays, in order: the opening story
// for chapter 1, a galaxy map with the route and a story scene for the later chapters, nothing
// after the victory (13).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QelBase;

class CutsceneChapters {
public:
    // Appends the type's cutscenes to the list; nothing for an unknown type.
    static void build(int32_t type, QelBase& list);
    // The names of the type's cutscenes in play order.
    static std::vector<std::wstring> names(int32_t type);
};
