#pragma once

#include "platform/CDC.h"

// A drawing context that paints nothing: for running the game where only its record
// matters, such as a placement search or a measure of the engine's own work.
namespace platform {

class NullDC final : public CDC {
public:
    void FillRect(const win::RECT&, const CBrush&) override { }
    win::BOOL Rectangle(int, int, int, int) override { return win::TRUE; }

protected:
    win::BOOL DrawText(int, int, std::string_view) override { return win::TRUE; }
};

} // namespace platform
