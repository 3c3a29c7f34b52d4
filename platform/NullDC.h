#pragma once

#include "platform/CDC.h"

// A drawing context that paints nothing: for running the game where only its record
// matters, such as a placement search or a measure of the engine's own work.
class NullDC final : public CDC {
public:
    void FillRect(const RECT&, const CBrush&) override { }
    BOOL Rectangle(int, int, int, int) override { return TRUE; }

protected:
    BOOL DrawText(int, int, std::string_view) override { return TRUE; }
};
