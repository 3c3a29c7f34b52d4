#pragma once

#include <QPixmap>

#include <functional>

#include "platform/DialogTemplateTypes.h"
#include "platform/qt/DialogUnits.h"

class QWidget;

namespace platform {

// Where a dialog gets what its template only names: the pictures of icon and bitmap
// controls, and the hot-key controls.
struct DialogResources {
    std::function<QPixmap(int pictureId)> picture;
    // What a screen reader calls a picture; empty leaves it unnamed.
    std::function<QString(int pictureId)> pictureName;
    // Builds a hot-key control as a child of the given dialog; nullptr falls back to a
    // read-only field that takes no keys.
    std::function<QWidget*(const ControlTemplate&, QWidget* parent)> hotKey;
};

// Makes the widget of one control template as a child of the dialog, in the dialog's font,
// where the template puts it, with the focus behaviour, state and visibility its style asks
// for. Buttons do nothing yet: what they do is the dialog's business.
QWidget* BuildControl(const ControlTemplate& control, QWidget& dialog, const DialogBaseUnits& units,
    const DialogResources& resources);

} // namespace platform
