#pragma once

// Dialog data exchange: a dialog's DoDataExchange names, control by control, which member
// each control shows. Run one way it fills the controls; run the other way it reads them
// back and checks them, and the first value it cannot take is reported to the player, who
// is put back in that field to correct it.

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

#include "platform/CString.h"
#include "platform/FrameworkTexts.h"
#include "platform/WinTypes.h"

class QWidget;

namespace platform {

class TemplateDialog;

// Message box types (buttons are always just OK) and the answer.
inline constexpr win::UINT MB_OK = 0x0;
inline constexpr win::UINT MB_ICONHAND = 0x10;
inline constexpr win::UINT MB_ICONQUESTION = 0x20;
inline constexpr win::UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr win::UINT MB_ICONASTERISK = 0x40;
inline constexpr win::UINT MB_ICONMASK = 0xF0;

// Hands the platform the program's own texts for its message boxes and refused fields;
// called once as the program starts, before any box shows.
void SetFrameworkTexts(const FrameworkTexts& texts);

// Shows a modal message box owned by owner (nullptr: the application) and waits for it.
using MessageBoxHandler = std::function<int(
    QWidget* owner, const QString& text, const QString& caption, win::UINT type)>;

// Replaces what shows message boxes (an empty handler brings back the real boxes) and
// returns the handler it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// A message box captioned with the program's name; answers IDOK.
int ShowMessageBox(QWidget* owner, const QString& text, win::UINT type = MB_OK);

// Installs a handler for the lifetime of a scope and puts the previous one back after.
class ScopedMessageBoxHandler {
public:
    explicit ScopedMessageBoxHandler(MessageBoxHandler handler)
        : m_previous(SetMessageBoxHandler(std::move(handler)))
    { }
    ~ScopedMessageBoxHandler() { SetMessageBoxHandler(std::move(m_previous)); }
    ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
    ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

private:
    MessageBoxHandler m_previous;
};

// A decimal integer as a dialog field takes it: blanks before and after, an optional sign,
// at least one digit and nothing else; nothing if the text is not one or does not fit in an
// int.
std::optional<int> ParseDialogInt(std::string_view text);

class DataExchange final {
public:
    enum class Direction { Load, Save };

    DataExchange(TemplateDialog& dialog, Direction direction);

    Direction direction() const { return m_direction; }
    bool IsSaving() const { return m_direction == Direction::Save; }
    // Once a value has been refused the rest of the exchange does nothing.
    bool Failed() const { return m_failed; }

    void DDX_Text(int id, int& value);
    void DDX_Text(int id, CString& value);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void DDX_Check(int id, int& value);
    // Checks the value just read from the last field exchanged.
    void DDV_MinMaxInt(int value, int min, int max);

private:
    QWidget* Prepare(int id);
    void Fail(const QString& message);

    TemplateDialog& m_dialog;
    Direction m_direction;
    QWidget* m_lastControl = nullptr;
    bool m_failed = false;
};

} // namespace platform
