#pragma once

// Command routing: a command id goes to the view, then the document, the frame and the
// application, and the first that has a handler for it takes it.

#include <span>

#include "platform/WinTypes.h"

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Runs the handler for the command and answers true, or answers false if there is none.
    virtual bool OnCmdMsg(win::UINT id) = 0;
};

// One line of a class's table of command handlers.
template <class Target> struct CommandEntry {
    win::UINT id;
    void (Target::*handler)();
};

template <class Target>
bool DispatchCommand(Target& target, std::span<const CommandEntry<Target>> map, win::UINT id)
{
    for (const auto& entry : map) {
        if (entry.id == id) {
            (target.*entry.handler)();
            return true;
        }
    }
    return false;
}
